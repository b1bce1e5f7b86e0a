#pragma once
#include "game/motion/MotionSegment.h"

// A segment that runs a progress from 0 to 1 at `rate` per second and is done
// when it arrives; the kinds turn the eased progress into a pose. Its speed is
// a fraction of the move per second or, in world units per second, turned into
// a rate from the length of the move at the start.
class MotionTimed : public MotionSegment {
public:
    MotionTimed();
    ~MotionTimed() override;
    const RuntimeClassRecord* getClass() const override;

    void update(double time, double dt) override;
    // Progress back to 0; the pose is not touched.
    void local_start(Vector3 position, float angle, GameObject* startParent) override;
    // After the MotionSegment part: bFractionPerSecond (bit), speed, rate and
    // progress (16-bit floats), easing (compact int). An easing that is not a
    // curve fails the packet.
    void netCopy(Packet* packet) override;
    virtual void local_setSpeed(float newSpeed, bool bPerSecondFraction);
    void local_setEasing(int newEasing);

    void rpc_local_setSpeed(float newSpeed, bool bPerSecondFraction);
    void rpc_local_setEasing(int newEasing);

    // The eased progress, 0 at the start and 1 at the end of the move.
    float easedProgress() const;

    static const RuntimeClassRecord classRecord;

    bool bFractionPerSecond = false;
    float speed = 0.0f;
    float rate = 0.0f;
    float progress = 0.0f;
    int easing = 0;

protected:
    // The rate for a move of that length: a fraction per second as it is, a
    // world speed over the length. A move of no length (or none at all) is
    // finished at once instead of dividing by zero.
    void startRate(float length);
};
