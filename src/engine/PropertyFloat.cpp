/*
 * Moves a float field through a packet as a 16-bit float when compressed, else as its raw 32-bit
 * pattern, and as floatText text.
 */
#include "engine/PropertyFloat.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/Utilities.h"
#include <bit>
#include <cmath>

const RuntimeClassRecord PropertyFloat::classRecord = registeredClassWithoutFactory<PropertyFloat, Property>("PropertyFloat");

const RuntimeClassRecord* PropertyFloat::getClass() const { return &classRecord; }

void PropertyFloat::serialize(Packet* packet)
{
    if (flags & PROPERTY_COMPRESSED) {
        packet->doFloat16(*pValue);
        return;
    }
    // The bit pattern goes through doInt32 unchanged, so writing leaves the field exact; reading a
    // NaN or infinity fails the packet and stores 0.
    uint32_t raw = std::bit_cast<uint32_t>(*pValue);
    packet->doInt32(raw);
    float value = std::bit_cast<float>(raw);
    if (!packet->bWriting && !std::isfinite(value)) {
        packet->fail("not a finite number");
        value = 0.0f;
    }
    *pValue = value;
}

std::string PropertyFloat::toString() const
{
    return floatText(*pValue);
}

void PropertyFloat::fromString(const std::string& text)
{
    double v = 0.0;
    if (parseDouble(text, v))
        *pValue = static_cast<float>(v);
}
