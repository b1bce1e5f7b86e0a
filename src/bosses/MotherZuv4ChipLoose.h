#pragma once
#include "bosses/MotherZuv4Chip.h"

// A chip of the egg white's coat: as light as a coin, worth 1 point.
class MotherZuv4ChipLoose : public MotherZuv4Chip {
public:
    static constexpr int LOOSE_POINTS = 1;

    MotherZuv4ChipLoose();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
