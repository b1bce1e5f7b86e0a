#pragma once
#include "game/motion/MotionSegment.h"

// Straight flight at a constant velocity from the start position, facing the
// direction of flight. With bRemoveOffscreen the server removes the driven
// object once it is off screen beyond an edge of the visible rectangle and
// still flying away from it.
class MotionVelocity : public MotionSegment {
public:
    MotionVelocity();
    ~MotionVelocity() override;
    const RuntimeClassRecord* getClass() const override;

    void local_start(Vector3 position, float angle, GameObject* startParent) override;
    void update(double time, double dt) override;
    // After the MotionSegment part: velocity (x, y as 16-bit floats), then
    // bRemoveOffscreen (bit).
    void netCopy(Packet* packet) override;
    virtual void local_setVelocity(Vector3 newVelocity, bool bRemove);
    void rpc_local_setVelocity(const Vector3& newVelocity, bool bRemove);

    static const RuntimeClassRecord classRecord;

    bool bRemoveOffscreen = false;
    Vector3 velocity;

private:
    // Beyond an edge of the visible rectangle and not flying back.
    bool isLeavingField() const;
};
