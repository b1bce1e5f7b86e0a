/*
 * Moves an 8-bit field as one raw byte in packets and as decimal text.
 */
#include "engine/PropertyBYTE.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/Utilities.h"

const RuntimeClassRecord PropertyBYTE::classRecord = registeredClassWithoutFactory<PropertyBYTE, Property>("PropertyBYTE");

const RuntimeClassRecord* PropertyBYTE::getClass() const { return &classRecord; }

void PropertyBYTE::serialize(Packet* packet) { packet->doBytes(pValue, 1); }

std::string PropertyBYTE::toString() const
{
    return formatString("%d", static_cast<int>(*pValue));
}

void PropertyBYTE::fromString(const std::string& text)
{
    int32_t v = 0;
    // Any int32 parses, and the cast keeps the low 8 bits: "300" stores 44, "-1" stores 255.
    if (parseInt(text, v))
        *pValue = static_cast<uint8_t>(v);
}
