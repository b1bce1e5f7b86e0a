#pragma once
#include "engine/Property.h"
#include "engine/PropertyPointer.h"
#include <cstdint>

class PropertyBool;
class PropertyDWORD;
class PropertyDouble;
class PropertyFloat;
class PropertyInt;
struct Vector3;

// A property whose value is its children. It serializes the children in order,
// leaving out those that its flag rule excludes (Property::isSerializedByContainer).
// The adders create a property and append it; other flags are given by
// constructing the property directly.
class PropertyContainer : public Property {
public:
    PropertyContainer(std::string name, int flags) : Property(std::move(name), flags) {}
    const RuntimeClassRecord* getClass() const override;
    void serialize(Packet* packet) override;
    // "..." with children, "(empty)" without.
    std::string toString() const override;
    // The name, then the children's descriptions separated by "," in parentheses.
    std::string describe() const override;

    // serialize with the direction given.
    void serializeChildren(Packet* packet, bool bReading);

    PropertyInt* addPropertyInt(std::string name, int32_t* value);
    PropertyDouble* addPropertyDouble(std::string name, double* value);
    PropertyFloat* addPropertyFloat(std::string name, float* value);
    PropertyFloat* addPropertyFloat32(std::string name, float* value);
    PropertyBool* addPropertyBool(std::string name, bool* value);
    PropertyDWORD* addPropertyDWORD(std::string name, uint32_t* value);
    // A container holding "x" and "y" of the vector.
    PropertyContainer* addPropertyXY(std::string name, Vector3* value);
    PropertyPointer* addPropertyQelBasePointer(std::string name, QelBase** value);
    // The typed pointer adders: the class of the field's type.
    template <class T> PropertyPointer* addPropertyPointer(std::string name, T** value)
    {
        return static_cast<PropertyPointer*>(addChild(new PropertyPointer(std::move(name), 0, value)));
    }

    static const RuntimeClassRecord classRecord;
};
