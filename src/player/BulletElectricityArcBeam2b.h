#pragma once
#include "player/BulletElectricityArc.h"

// A long, narrow, humming arc of a boss that stands where it was fired.
class BulletElectricityArcBeam2b : public BulletElectricityArc {
public:
    BulletElectricityArcBeam2b();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
