#pragma once
#include "enemies/Enemy.h"

// A large feather drifting in a straight line. The players' guns cannot
// harm it: each of their shots pushes and spins it instead, and the first
// knocks loose the floating coin it may carry. Only damage of the bomb's
// blast kind alone, or of no kind at all, destroys it.
class Feather : public Enemy {
public:
    static constexpr uint32_t IMMUNE_KINDS = 0xFFFFFFDF;
    static constexpr int HIT_POINTS = 10;
    static constexpr int POINTS = 999;
    static constexpr float PUSH_STRENGTH = 150.0f;
    static constexpr float MIN_SPEED = 75.0f;
    static constexpr float MAX_SPIN = 6.2831855f;
    static constexpr int MAX_COIN_VALUE = 3;

    Feather();
    ~Feather() override;
    const RuntimeClassRecord* getClass() const override;

    // The drift and turn; the server removes a feather that has left the field.
    void tick(double time, double dt) override;
    // The enemy state, then velocity (x and y, 16-bit floats), spin (16-bit
    // float) and floatingCoinValue (compact signed).
    void netCopy(Packet* packet) override;
    // The server pushes and spins the feather; clients hear the thump.
    void local_onHitNoDamage(GameObject* attacker, Vector3 at) override;
    void local_destroy(GameObject* killer) override;
    virtual void local_construct(float x, float y, float z, float speed, float angle, float newScale,
                                 int newFloatingCoinValue);
    void client_sync(Vector3 at, Vector3 newVelocity, float angle, float newSpin);

    using Enemy::rpc_local_construct;
    void rpc_local_construct(float x, float y, float z, float speed, float angle, float newScale,
                             int newFloatingCoinValue);
    void rpc_client_sync(Vector3 at, Vector3 newVelocity, float angle, float newSpin);

    // The push and spin of a shot of heading h striking at the hit point.
    void push(const Vector3& hit, float h);
    static bool isKnownCoinValue(int value) { return value >= 0 && value <= MAX_COIN_VALUE; }

    static const RuntimeClassRecord classRecord;

    Vector3 velocity;
    float spin = 0.0f;
    int32_t floatingCoinValue = 0;

private:
    // Server: the coin leaves with the feather's drift.
    void releaseCoin();
};
