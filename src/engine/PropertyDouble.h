#pragma once
#include "engine/Property.h"

// A double field; text as floatText. Uncompressed it travels as a 32-bit float, and
// after writing the field holds the value as stored.
class PropertyDouble : public Property {
public:
    PropertyDouble(std::string name, int flags, double* pValue) : Property(std::move(name), flags), pValue(pValue) {}
    const RuntimeClassRecord* getClass() const override;
    void serialize(Packet* packet) override;
    std::string toString() const override;
    void fromString(const std::string& text) override;

    static const RuntimeClassRecord classRecord;

    double* pValue;
};
