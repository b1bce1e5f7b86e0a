#include "engine/PropertyFloat.h"
#include "engine/RegisteredClass.h"
#include "engine/Utilities.h"

const RuntimeClassRecord PropertyFloat::classRecord = registeredClassWithoutFactory<PropertyFloat, Property>("PropertyFloat");

const RuntimeClassRecord* PropertyFloat::getClass() const { return &classRecord; }

void PropertyFloat::serialize(Packet* packet) {}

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
