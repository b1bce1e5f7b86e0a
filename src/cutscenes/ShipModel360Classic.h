#pragma once
#include "cutscenes/ShipModel360.h"

// The hero's ship. Its sheet covers the half turn from nose down through nose
// right to nose up; the other half is drawn mirrored.
class ShipModel360Classic : public ShipModel360 {
public:
    ShipModel360Classic();

    View viewFor(float wrappedHeading, int frames) const override;
    float flameLength() const override { return 16.0f; }
    bool flameTurnsWithRoll() const override { return true; }
};
