#pragma once
#include "game/motion/MotionSegment.h"

// Stands at the pose its set-up gave it, in its parent's frame when it has
// one; it never finishes by itself.
class MotionFixed : public MotionSegment {
public:
    MotionFixed();
    ~MotionFixed() override;
    const RuntimeClassRecord* getClass() const override;

    virtual void local_setPosition(Vector3 position, float angle);
    void rpc_local_setPosition(const Vector3& position, float angle);

    static const RuntimeClassRecord classRecord;
};
