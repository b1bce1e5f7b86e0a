/*
 * Sends a bool field through the packet's doBool, and describes it with the words true or false
 * rather than its one-character text.
 */
#include "engine/PropertyBool.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"

const RuntimeClassRecord PropertyBool::classRecord = registeredClassWithoutFactory<PropertyBool, Property>("PropertyBool");

const RuntimeClassRecord* PropertyBool::getClass() const { return &classRecord; }

void PropertyBool::serialize(Packet* packet) { packet->doBool(*pValue); }

std::string PropertyBool::toString() const
{
    return std::string(1, *pValue ? '\x0e' : '\x0d');
}

std::string PropertyBool::describe() const
{
    return name + ":" + (*pValue ? "true" : "false");
}
