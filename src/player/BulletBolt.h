#pragma once
#include "engine/UColor.h"
#include "player/Bullet.h"
#include <string>
#include <vector>

class Quad;

// An animated energy bolt of the enemies and bosses: it flies straight at a
// constant speed, hits the players' side and dies on impact or when it leaves
// the view. The variants choose the animation, the size (sprite scale and
// hit radius) and the tint.
class BulletBolt : public Bullet {
public:
    static constexpr float HIT_RADIUS = 8.0f;
    static constexpr float ANIMATION_RATE = 4.0f;

    BulletBolt();
    ~BulletBolt() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The game object, then speed as a 16-bit float.
    void netCopy(Packet* packet) override;

    virtual void local_launch(Vector3 at, float newHeading, float newSpeed);
    void rpc_local_launch(const Vector3& at, float newHeading, float newSpeed);

    float hitRadius() const { return HIT_RADIUS * size; }

    static const RuntimeClassRecord classRecord;

    std::vector<Quad*> animation;
    float animRate = 1.0f;
    float size = 1.0f;
    float animPhase = 0.0f;
    float speed = 0.0f;

protected:
    // The frames of the named sheet at the rate given.
    void setAnimation(const std::string& name, float rate);
    // Sprite scale and hit radius grow together.
    void setSize(float newSize);
};
