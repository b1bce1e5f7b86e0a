#pragma once
#include "game/motion/MotionSegment.h"

// Holds the pose it starts from and, at the start, makes the driven object
// fire a shot of its kind; the server decides the shot, so the object's fire
// call reaches every machine. Its creator gives it a duration.
class MotionShoot : public MotionSegment {
public:
    MotionShoot();
    ~MotionShoot() override;
    const RuntimeClassRecord* getClass() const override;

    void local_start(Vector3 position, float angle, GameObject* startParent) override;
    // After the MotionSegment part: shotType (compact int).
    void netCopy(Packet* packet) override;
    virtual void local_setShotType(int type);
    void rpc_local_setShotType(int type);

    static const RuntimeClassRecord classRecord;

    int shotType = 0;
};
