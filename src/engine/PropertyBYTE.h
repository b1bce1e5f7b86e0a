#pragma once
#include "engine/Property.h"
#include <cstdint>

// An 8-bit unsigned field; text "%d", the low 8 bits stored.
class PropertyBYTE : public Property {
public:
    PropertyBYTE(std::string name, int flags, uint8_t* pValue) : Property(std::move(name), flags), pValue(pValue) {}
    const RuntimeClassRecord* getClass() const override;
    void serialize(Packet* packet) override;
    std::string toString() const override;
    void fromString(const std::string& text) override;

    static const RuntimeClassRecord classRecord;

    uint8_t* pValue;
};
