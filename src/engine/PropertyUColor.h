/*
 * Declares a property bound to a UColor field it does not own; every method reads or writes the
 * colour through pValue.
 */
#pragma once
#include "engine/Property.h"
#include "engine/UColor.h"

// A 32-bit ARGB colour; text "%08x".
class PropertyUColor : public Property {
public:
    // Only the field's address is kept, so the field must stay valid as long as the property is
    // used.
    PropertyUColor(std::string name, int flags, UColor* pValue) : Property(std::move(name), flags), pValue(pValue) {}
    const RuntimeClassRecord* getClass() const override;
    void serialize(Packet* packet) override;
    std::string toString() const override;
    void fromString(const std::string& text) override;

    static const RuntimeClassRecord classRecord;

    UColor* pValue;
};
