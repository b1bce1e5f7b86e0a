#pragma once
#include "player/BulletElectricityArcSweep.h"

// A shorter, thick humming arc of a boss that sweeps across the field.
class BulletElectricityArcSweepBeam2b : public BulletElectricityArcSweep {
public:
    BulletElectricityArcSweepBeam2b();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
