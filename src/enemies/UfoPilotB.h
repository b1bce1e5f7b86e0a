#pragma once
#include "enemies/UfoSaucer.h"

// The chick's saucer: two cyan bolts down the screen every 5 to 20 s; when it
// is destroyed the chick bails out and fights on.
class UfoPilotB : public UfoSaucer {
public:
    static constexpr double FIRE_INTERVAL_MIN = 5.0;
    static constexpr double FIRE_INTERVAL_MAX = 20.0;
    // The bolts' speed at zoom 1, and their spread to either side of straight down.
    static constexpr float BOLT_SPEED = 150.0f;
    static constexpr float BOLT_SPREAD = 3.1415927f / 16.0f;

    UfoPilotB();
    ~UfoPilotB() override;
    const RuntimeClassRecord* getClass() const override;

    void local_construct() override;
    // The saucer's end, then the server lets the chick out.
    void local_destroy(GameObject* killer) override;
    // Kind 0: the two bolts, on every machine.
    void local_fire(Vector3 at, int kind) override;

    void rpc_local_construct();

    static const RuntimeClassRecord classRecord;
    static const Pilot PILOT;
};
