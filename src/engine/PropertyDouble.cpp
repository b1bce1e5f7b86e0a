/*
 * Moves a double field through a packet at single or lower precision and as floatText text.
 */
#include "engine/PropertyDouble.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/Utilities.h"

const RuntimeClassRecord PropertyDouble::classRecord = registeredClassWithoutFactory<PropertyDouble, Property>("PropertyDouble");

const RuntimeClassRecord* PropertyDouble::getClass() const { return &classRecord; }

void PropertyDouble::serialize(Packet* packet)
{
    // Either form keeps single precision on both sides: 0.1 sent uncompressed comes back, and
    // stays in the writer, as about 0.10000000149.
    if (flags & PROPERTY_COMPRESSED)
        packet->doDouble16(*pValue);
    else
        packet->doDouble32(*pValue);
}

std::string PropertyDouble::toString() const
{
    return floatText(*pValue);
}

void PropertyDouble::fromString(const std::string& text)
{
    double v = 0.0;
    if (parseDouble(text, v))
        *pValue = v;
}
