#pragma once
#include "game/motion/MotionSegment.h"

// Holds the pose it starts from for a time.
class MotionWait : public MotionSegment {
public:
    MotionWait();
    ~MotionWait() override;
    const RuntimeClassRecord* getClass() const override;

    void local_start(Vector3 position, float angle, GameObject* startParent) override;
    // The segment's duration.
    virtual void local_setWaitTime(float seconds);
    void rpc_local_setWaitTime(float seconds);

    static const RuntimeClassRecord classRecord;
};
