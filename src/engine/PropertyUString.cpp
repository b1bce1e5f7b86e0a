/*
 * Registers PropertyUString and carries a string field through packets with doUString and through
 * text with no conversion, so fromString accepts any text, empty included.
 */
#include "engine/PropertyUString.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/Utilities.h"

const RuntimeClassRecord PropertyUString::classRecord = registeredClassWithoutFactory<PropertyUString, Property>("PropertyUString");

const RuntimeClassRecord* PropertyUString::getClass() const { return &classRecord; }

void PropertyUString::serialize(Packet* packet) { packet->doUString(*pValue); }

std::string PropertyUString::toString() const
{
    // Returns a copy of the field's current string.
    return *pValue;
}

void PropertyUString::fromString(const std::string& text)
{
    *pValue = text;
}
