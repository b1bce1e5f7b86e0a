#pragma once
#include "game/motion/MotionSegment.h"

// Removes the driven object: the server flags it removed every frame the
// segment ticks, and its parent deletes it on every machine.
class MotionRemove : public MotionSegment {
public:
    MotionRemove();
    ~MotionRemove() override;
    const RuntimeClassRecord* getClass() const override;

    void update(double time, double dt) override;

    static const RuntimeClassRecord classRecord;
};
