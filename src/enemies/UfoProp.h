#pragma once
#include "enemies/Enemy.h"

class Texture;

// The propeller a destroyed saucer throws off: it flies up, falls back under
// gravity spinning ever faster and trails smoke until it leaves the screen or
// is shot down.
class UfoProp : public Enemy {
public:
    static constexpr int HIT_POINTS = 1337;
    static constexpr int POINTS = 1337;
    static constexpr float GRAVITY = 256.0f;
    static constexpr float SPIN_RATE = 6.0f;
    static constexpr float VOLUME_RADIUS = 18.0f;
    static constexpr float VOLUME_OFFSET = 15.0f;
    static constexpr float BLADE_CYCLES_PER_SECOND = 8.0f;
    static constexpr double SMOKE_INTERVAL = 0.05;

    UfoProp();
    ~UfoProp() override;
    const RuntimeClassRecord* getClass() const override;

    // The flight, on every machine; the server removes the prop off screen;
    // clients turn the blades and, at High detail, trail smoke.
    void tick(double time, double dt) override;
    // The Enemy state, then velocity (x and y, 16-bit floats).
    void netCopy(Packet* packet) override;
    // Clients: a ricochet off every hit that does not kill.
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;
    // Clients: sparks at High detail, green smoke and a blast.
    void local_destroy(GameObject* killer) override;
    virtual void local_construct(Vector3 at, float angle, Vector3 newVelocity);

    using Enemy::rpc_local_construct;
    void rpc_local_construct(const Vector3& at, float angle, const Vector3& newVelocity);

    // The spin after dt: away from 0 at SPIN_RATE, downwards from 0 itself.
    static float spunAngle(float angle, double dt);

    static const RuntimeClassRecord classRecord;

    Texture* propFrames = nullptr;
    float propPhase = 0.0f;
    Vector3 velocity;
    double smokeTimer = 0.0;
    double smokeInterval = SMOKE_INTERVAL;

private:
    bool hasLeftField() const;
    void tickBlades(double dt);
    void tickSmoke(double dt);
};
