#pragma once
#include "player/BulletLaunchChick.h"

// A Vorlen a boss throws: larger than a thrown chick, with its own scream and
// feathers.
class BulletLaunchVorlen : public BulletLaunchChick {
public:
    static const Kind VORLEN;

    BulletLaunchVorlen();
    const RuntimeClassRecord* getClass() const override;

    void local_launch(Vector3 at, float newHeading, float newSpeed) override;
    void rpc_local_launch(const Vector3& at, float newHeading, float newSpeed);

    static const RuntimeClassRecord classRecord;
};
