/*
 * Moves a 32-bit unsigned field as four raw bytes in packets and as hexadecimal text.
 */
#include "engine/PropertyDWORD.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/Utilities.h"

const RuntimeClassRecord PropertyDWORD::classRecord = registeredClassWithoutFactory<PropertyDWORD, Property>("PropertyDWORD");

const RuntimeClassRecord* PropertyDWORD::getClass() const { return &classRecord; }

void PropertyDWORD::serialize(Packet* packet) { packet->doInt32(*pValue); }

std::string PropertyDWORD::toString() const
{
    return formatString("%08x", *pValue);
}

void PropertyDWORD::fromString(const std::string& text)
{
    uint32_t v = 0;
    // Hex that exceeds 32 bits, such as "1ffffffff", is refused; "-1" stores 0xFFFFFFFF.
    if (parseHex(text, v))
        *pValue = v;
}
