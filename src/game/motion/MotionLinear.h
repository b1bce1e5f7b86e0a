#pragma once
#include "game/motion/MotionTimed.h"

// A straight, eased move from the start pose to a target point, facing the
// target.
class MotionLinear : public MotionTimed {
public:
    MotionLinear();
    ~MotionLinear() override;
    const RuntimeClassRecord* getClass() const override;

    void update(double time, double dt) override;
    // From the start position; a target at the start point finishes at once.
    void local_start(Vector3 position, float angle, GameObject* startParent) override;
    // Debug drawing of the line.
    void render() override;
    // After the MotionTimed part: from and target, x and y as 16-bit floats.
    void netCopy(Packet* packet) override;
    virtual void local_setTarget(float newSpeed, bool bPerSecondFraction, Vector3 newTarget);

    void rpc_local_setTarget(float newSpeed, bool bPerSecondFraction, const Vector3& newTarget);

    static const RuntimeClassRecord classRecord;

    Vector3 from;
    Vector3 target;
};
