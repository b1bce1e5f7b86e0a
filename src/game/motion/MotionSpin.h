#pragma once
#include "game/motion/MotionSegment.h"

// Turns on the spot at `spinRate` radians per second. Every machine turns by
// itself; every hundredth network tick the server sends its angle, which the
// clients take over.
class MotionSpin : public MotionSegment {
public:
    // Network ticks between two resends of the angle.
    static constexpr int SYNC_TICKS = 100;

    MotionSpin();
    ~MotionSpin() override;
    const RuntimeClassRecord* getClass() const override;

    void local_start(Vector3 position, float angle, GameObject* startParent) override;
    void update(double time, double dt) override;
    // After the MotionSegment part: spinRate (16-bit float).
    void netCopy(Packet* packet) override;
    virtual void local_setSpinRate(float rate);
    void client_syncAngle(float angle);

    void rpc_local_setSpinRate(float rate);
    void rpc_client_syncAngle(float angle);

    static const RuntimeClassRecord classRecord;

    float spinRate = 0.0f;
};
