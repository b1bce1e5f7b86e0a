#pragma once
#include "enemies/Droid.h"

// The armed droid: one bolt aimed at a random player every 1.5 s, the first
// 3 s after it starts.
class DroidHeadGunner : public Droid {
public:
    static constexpr int HIT_POINTS = 3000;
    static constexpr double FIRST_FIRE_DELAY = 3.0;
    static constexpr double FIRE_INTERVAL = 1.5;
    static constexpr double BURST_INTERVAL = 0.25;
    static constexpr float BOLT_SPEED = 256.0f;

    DroidHeadGunner();
    const RuntimeClassRecord* getClass() const override;

    // The server aims a bolt at a random player's ship; the zap on clients
    // where the droid is seen. The kind is ignored.
    void local_fire(Vector3 at, int kind) override;

    static const RuntimeClassRecord classRecord;
};
