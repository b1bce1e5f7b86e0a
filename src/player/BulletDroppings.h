#pragma once
#include "player/Bullet.h"
#include <vector>

class Quad;

// What a chick lets fall: a wobbling dropping that flies straight at a
// constant speed, hits the players' side and dies on impact or off screen.
class BulletDroppings : public Bullet {
public:
    static constexpr float HIT_RADIUS = 8.0f;
    // One wobble a second.
    static constexpr float ANIMATION_RATE = 1.0f;

    BulletDroppings();
    ~BulletDroppings() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The game object, then speed as a 16-bit float.
    void netCopy(Packet* packet) override;

    virtual void local_launch(Vector3 at, float newHeading, float newSpeed);
    void rpc_local_launch(const Vector3& at, float newHeading, float newSpeed);

    static const RuntimeClassRecord classRecord;

    std::vector<Quad*> animation;
    float speed = 0.0f;
    float animPhase = 0.0f;
};
