/*
 * Declares the property that ties a name to one 32-bit unsigned field.
 */
#pragma once
#include "engine/Property.h"
#include <cstdint>

// A 32-bit unsigned field; text "%08x".
class PropertyDWORD : public Property {
public:
    PropertyDWORD(std::string name, int flags, uint32_t* pValue) : Property(std::move(name), flags), pValue(pValue) {}
    const RuntimeClassRecord* getClass() const override;
    void serialize(Packet* packet) override;
    std::string toString() const override;
    void fromString(const std::string& text) override;

    static const RuntimeClassRecord classRecord;

    // Dereferenced by serialize, toString and fromString; it must point at a live field whenever
    // they run.
    uint32_t* pValue;
};
