#pragma once
#include "player/BulletElectricityArc.h"
#include "render/InterpolatedValue.h"

// An electric arc that turns during its life from a start angle to an end
// angle, the shorter way round, arriving at the end of its life.
class BulletElectricityArcSweep : public BulletElectricityArc {
public:
    static constexpr int SWEEP_EASING = 5;

    BulletElectricityArcSweep();
    ~BulletElectricityArcSweep() override;
    const RuntimeClassRecord* getClass() const override;

    // The turn first, then the arc's tick.
    void tick(double time, double dt) override;
    // The arc's copy, then the sweep's own.
    void netCopy(Packet* packet) override;

    virtual void local_sweep(GameObject* newAnchor, Vector3 at, float startAngle, float endAngle, float newRate,
                             float newFade);
    void rpc_local_sweep(GameObject* newAnchor, const Vector3& at, float startAngle, float endAngle, float newRate,
                         float newFade);

    static const RuntimeClassRecord classRecord;

    InterpolatedValue sweepAngle{SWEEP_EASING, 0.0f, true, true};
};
