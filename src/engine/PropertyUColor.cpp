/*
 * Registers PropertyUColor and carries a colour field through packets as one 32-bit integer and
 * through text as eight hex digits.
 */
#include "engine/PropertyUColor.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/Utilities.h"

const RuntimeClassRecord PropertyUColor::classRecord = registeredClassWithoutFactory<PropertyUColor, Property>("PropertyUColor");

const RuntimeClassRecord* PropertyUColor::getClass() const { return &classRecord; }

void PropertyUColor::serialize(Packet* packet) { packet->doInt32(*pValue); }

std::string PropertyUColor::toString() const
{
    // Zero-padded to eight hex digits: a value of 0xFF00 prints as "0000ff00".
    return formatString("%08x", *pValue);
}

void PropertyUColor::fromString(const std::string& text)
{
    // Text that parseHex rejects leaves the field as it was.
    uint32_t v = 0;
    if (parseHex(text, v))
        *pValue = v;
}
