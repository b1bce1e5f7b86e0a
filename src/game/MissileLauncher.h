#pragma once
#include "game/MissileControl.h"

// The missile control every ship carries: its launch drops a mine when the
// player owns the mine bombs, and otherwise fires a super missile at the
// centre of the play field.
class MissileLauncher : public MissileControl {
public:
    const RuntimeClassRecord* getClass() const override;

    // Runs on every machine, so the missile or mine has the same id everywhere.
    void launch(float x, float y, float z, float angle) override;

    static const RuntimeClassRecord classRecord;
};
