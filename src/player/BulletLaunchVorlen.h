#pragma once
#include "engine/Vector3.h"
#include "player/TumblingBullet.h"

// A Vorlen a boss throws: larger than a thrown chick, with its own scream and
// feathers.
class BulletLaunchVorlen : public TumblingBullet {
public:
    static const Kind VORLEN;

    BulletLaunchVorlen();
    const RuntimeClassRecord* getClass() const override;

    virtual void local_launch(Vector3 at, float newHeading, float newSpeed);
    void rpc_local_launch(const Vector3& at, float newHeading, float newSpeed);

    static const RuntimeClassRecord classRecord;
};
