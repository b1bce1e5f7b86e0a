/*
 * Declares the property for a 32-bit signed field, serialized compactly, signed or unsigned by its
 * flags.
 */
#pragma once
#include "engine/Property.h"
#include <cstdint>

// A 32-bit signed field; text "%d".
class PropertyInt : public Property {
public:
    PropertyInt(std::string name, int flags, int32_t* pValue) : Property(std::move(name), flags), pValue(pValue) {}
    const RuntimeClassRecord* getClass() const override;
    void serialize(Packet* packet) override;
    std::string toString() const override;
    void fromString(const std::string& text) override;

    static const RuntimeClassRecord classRecord;

    // Read and written by each method; the field must stay valid while they run.
    int32_t* pValue;
};
