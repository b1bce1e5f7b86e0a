/*
 * Moves a 32-bit signed field through a packet as a compact integer and as decimal text.
 */
#include "engine/PropertyInt.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/Utilities.h"

const RuntimeClassRecord PropertyInt::classRecord = registeredClassWithoutFactory<PropertyInt, Property>("PropertyInt");

const RuntimeClassRecord* PropertyInt::getClass() const { return &classRecord; }

void PropertyInt::serialize(Packet* packet)
{
    // PROPERTY_UNSIGNED picks the unsigned compact form, which covers 0 to 2147483647 only.
    if (flags & PROPERTY_UNSIGNED)
        packet->doUInt(*pValue);
    else
        packet->doInt(*pValue);
}

std::string PropertyInt::toString() const
{
    return formatString("%d", *pValue);
}

void PropertyInt::fromString(const std::string& text)
{
    int32_t v = 0;
    // Out-of-range text such as "3000000000" changes nothing.
    if (parseInt(text, v))
        *pValue = v;
}
