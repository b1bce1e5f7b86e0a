#pragma once
#include "enemies/UfoSaucer.h"

// The Vorlen's saucer, with a sheen over its dome: it drops an egg aimed at a
// random player every 5 to 20 s; when it is destroyed the Vorlen bails out
// and fights on.
class UfoPilotC : public UfoSaucer {
public:
    static constexpr double FIRE_INTERVAL_MIN = 5.0;
    static constexpr double FIRE_INTERVAL_MAX = 20.0;
    static constexpr float EGG_SPEED = 150.0f;
    // The egg leaves up to this far to either side of the aim line.
    static constexpr float EGG_SIDE_OFFSET = 30.0f;
    static constexpr int PILOT_FRAMES = 48;
    static constexpr int PILOT_LOOK_MODE = 2;

    UfoPilotC();
    // The overlay goes with its member.
    ~UfoPilotC() override;
    const RuntimeClassRecord* getClass() const override;

    // The saucer, then on clients the sheen follows it.
    void tick(double time, double dt) override;
    // The saucer, then the sheen over it.
    void render() override;
    void local_construct() override;
    // The saucer's end, then the server lets the Vorlen out.
    void local_destroy(GameObject* killer) override;
    // Any kind: the server drops an egg at a random player; clients hear it.
    void local_fire(Vector3 at, int kind) override;

    void rpc_local_construct();

    static const RuntimeClassRecord classRecord;
    static const Pilot PILOT;

    Renderable overlaySprite;
};
