/*
 * Builds and serializes trees of properties: the adders create a typed property for a field and
 * append it as a child, and serialize walks the children in order, each one deciding by its own
 * flags whether the current direction includes it. The direction comes from the packet's bWriting,
 * so one tree both writes and reads.
 */
#include "engine/PropertyContainer.h"
#include "engine/Packet.h"
#include "engine/PropertyBool.h"
#include "engine/PropertyDWORD.h"
#include "engine/PropertyDouble.h"
#include "engine/PropertyFloat.h"
#include "engine/PropertyInt.h"
#include "engine/RegisteredClass.h"
#include "engine/Vector3.h"

const RuntimeClassRecord PropertyContainer::classRecord =
    registeredClassWithoutFactory<PropertyContainer, Property>("PropertyContainer");

const RuntimeClassRecord* PropertyContainer::getClass() const { return &classRecord; }

void PropertyContainer::serialize(Packet* packet) { serializeChildren(packet, !packet->bWriting); }

void PropertyContainer::serializeChildren(Packet* packet, bool bReading)
{
    for (BasicLinkIterator it(this, 0); !it.bDone; it.next()) {
        // Children are cast to Property unchecked, so only properties may be appended to a
        // container.
        auto* child = static_cast<Property*>(it.current);
        if (child->isSerializedByContainer(bReading))
            child->serialize(packet);
    }
}

std::string PropertyContainer::toString() const
{
    return firstChild ? "..." : "(empty)";
}

std::string PropertyContainer::describe() const
{
    std::string text = name + "(";
    for (BasicLink* c = firstChild; c; c = c->nextSibling) {
        if (c != firstChild)
            text += ",";
        // Example: a container "pos" with x 1.5 and y 2 describes as "pos(x:1.5,y:2.0)".
        text += static_cast<Property*>(c)->describe();
    }
    return text + ")";
}

PropertyInt* PropertyContainer::addPropertyInt(std::string name, int32_t* value)
{
    return static_cast<PropertyInt*>(addChild(new PropertyInt(std::move(name), 0, value)));
}

PropertyDouble* PropertyContainer::addPropertyDouble(std::string name, double* value)
{
    // Doubles and floats added through these adders are compressed to 16-bit floats in packets;
    // addPropertyFloat32 keeps full single precision.
    return static_cast<PropertyDouble*>(addChild(new PropertyDouble(std::move(name), PROPERTY_COMPRESSED, value)));
}

PropertyFloat* PropertyContainer::addPropertyFloat(std::string name, float* value)
{
    return static_cast<PropertyFloat*>(addChild(new PropertyFloat(std::move(name), PROPERTY_COMPRESSED, value)));
}

PropertyFloat* PropertyContainer::addPropertyFloat32(std::string name, float* value)
{
    return static_cast<PropertyFloat*>(addChild(new PropertyFloat(std::move(name), 0, value)));
}

PropertyBool* PropertyContainer::addPropertyBool(std::string name, bool* value)
{
    return static_cast<PropertyBool*>(addChild(new PropertyBool(std::move(name), 0, value)));
}

PropertyDWORD* PropertyContainer::addPropertyDWORD(std::string name, uint32_t* value)
{
    return static_cast<PropertyDWORD*>(addChild(new PropertyDWORD(std::move(name), 0, value)));
}

PropertyContainer* PropertyContainer::addPropertyXY(std::string name, Vector3* value)
{
    // The vector's z gets no property, so only x and y travel, each as a compressed float.
    auto* xy = new PropertyContainer(std::move(name), 0);
    xy->addChild(new PropertyFloat("x", PROPERTY_COMPRESSED, &value->x));
    xy->addChild(new PropertyFloat("y", PROPERTY_COMPRESSED, &value->y));
    return static_cast<PropertyContainer*>(addChild(xy));
}

PropertyPointer* PropertyContainer::addPropertyQelBasePointer(std::string name, QelBase** value)
{
    // Forwards to the template adder with QelBase as the field type.
    return addPropertyPointer(std::move(name), value);
}
