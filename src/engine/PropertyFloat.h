/*
 * Declares the property for a float field; its flags choose between the compressed 16-bit and the
 * raw 32-bit packet form.
 */
#pragma once
#include "engine/Property.h"

// A float field; text as floatText (1.5 gives "1.5", 2 gives "2.0").
class PropertyFloat : public Property {
public:
    PropertyFloat(std::string name, int flags, float* pValue) : Property(std::move(name), flags), pValue(pValue) {}
    const RuntimeClassRecord* getClass() const override;
    void serialize(Packet* packet) override;
    std::string toString() const override;
    void fromString(const std::string& text) override;

    static const RuntimeClassRecord classRecord;

    float* pValue;
};
