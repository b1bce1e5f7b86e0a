#pragma once
#include "cutscenes/ShipModel360.h"

// The companion's gunship. Its sheet covers the whole turn from nose down,
// never mirrored; its flame is longer and orange.
class ShipModel360Rovuzid : public ShipModel360 {
public:
    ShipModel360Rovuzid();

    View viewFor(float wrappedHeading, int frames) const override;
    float flameLength() const override { return 48.0f; }
    bool flameTurnsWithRoll() const override { return false; }
};
