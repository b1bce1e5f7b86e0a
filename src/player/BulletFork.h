#pragma once
#include "player/Bullet.h"

// The Utensil Poker's fork: flies straight at a constant speed and dies on
// its first hit.
class BulletFork : public Bullet {
public:
    static constexpr float HIT_RADIUS = 8.0f;

    BulletFork();
    const RuntimeClassRecord* getClass() const override;

    // The move; the server reports the first hit, then drops a fork that left
    // the view.
    void tick(double time, double dt) override;

    void local_launch(PlayerInfo* owner, float x, float y, float z, float angle);
    void rpc_local_launch(PlayerInfo* owner, float x, float y, float z, float angle);

    static const RuntimeClassRecord classRecord;

    float speed = 512.0f;
};
