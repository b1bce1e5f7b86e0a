#pragma once
#include "engine/Property.h"

// A bool field. Its text is one control character (0x0E true, 0x0D false), so it
// is described as "name:true" or "name:false" instead, and not read from text.
class PropertyBool : public Property {
public:
    PropertyBool(std::string name, int flags, bool* pValue) : Property(std::move(name), flags), pValue(pValue) {}
    const RuntimeClassRecord* getClass() const override;
    void serialize(Packet* packet) override;
    std::string toString() const override;
    std::string describe() const override;

    static const RuntimeClassRecord classRecord;

    bool* pValue;
};
