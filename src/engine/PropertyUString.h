/*
 * Declares a property bound to a std::string it does not own; each method reads or writes that
 * string through pValue.
 */
#pragma once
#include "engine/Property.h"

// A string field; its text is the string itself.
class PropertyUString : public Property {
public:
    PropertyUString(std::string name, int flags, std::string* pValue) : Property(std::move(name), flags), pValue(pValue) {}
    const RuntimeClassRecord* getClass() const override;
    void serialize(Packet* packet) override;
    std::string toString() const override;
    void fromString(const std::string& text) override;

    static const RuntimeClassRecord classRecord;

    // Never checked for null, so it must point at a live string while the property is used.
    std::string* pValue;
};
