/*
 * Declares the thrown chick as a TumblingBullet with a shared CHICK kind and its launch calls.
 */
#pragma once
#include "engine/Vector3.h"
#include "player/TumblingBullet.h"

// A chick a boss throws, tumbling.
class BulletLaunchChick : public TumblingBullet {
public:
    static const Kind CHICK;

    BulletLaunchChick();
    const RuntimeClassRecord* getClass() const override;

    // Virtual, so a subclass can change what a launch does.
    virtual void local_launch(Vector3 at, float newHeading, float newSpeed);
    void rpc_local_launch(const Vector3& at, float newHeading, float newSpeed);

    static const RuntimeClassRecord classRecord;
};
