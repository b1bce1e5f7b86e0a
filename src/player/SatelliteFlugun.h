#pragma once
#include "player/SatelliteArmed.h"

// The bird-flu gun satellite: it lobs a glop at once on a press and then one
// a second while the control is held, pumping its barrel as it fires.
class SatelliteFlugun : public SatelliteArmed {
public:
    SatelliteFlugun();
    const RuntimeClassRecord* getClass() const override;

    // Clients pump the barrel.
    void tick(double time, double dt) override;

    void local_fire(float x, float y, float z, float angle) override;
    void local_startFiring() override;
    void local_stopFiring() override;

    // The frame of a sheet of count frames at the phase: forward and back.
    static int pumpFrame(int count, float phase);

    static const RuntimeClassRecord classRecord;

    float pumpPhase = 0.25f;
    bool bPumping = false;
};
