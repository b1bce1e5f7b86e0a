#pragma once
#include "engine/Vector3.h"
#include "player/Bullet.h"

// What a boss throws tumbling (a chick or a Vorlen): it flies straight on at
// a constant speed, screams as it leaves, sheds feathers on clients at High
// detail, hits the players' side and dies on impact or once it leaves the
// view. The kinds differ in picture, size, scream and feathers; each is a
// registered class of its own directly below the bullet.
class TumblingBullet : public Bullet {
public:
    // What the tumbling kinds differ in.
    struct Kind {
        const char* sprite;
        float hitRadius;
        const char* scream;
        int featherKind;
        // One draw in featherOdds sheds feathers.
        int featherOdds;
        const char* tickName;
    };

    ~TumblingBullet() override;

    void tick(double time, double dt) override;
    // The game object, then speed as a 16-bit float.
    void netCopy(Packet* packet) override;

    // A spin of magnitude in [low, 2 low) and random sign from the local generator.
    static float randomSpin(float low);

    double featherTimer = 0.0;
    double featherInterval = 0.05;
    float speed = 0.0f;
    float spin = 0.0f;

protected:
    explicit TumblingBullet(const Kind& kind);
    // The launch the kinds share.
    void launchTumbling(const Vector3& at, float newHeading, float newSpeed);

private:
    void shedFeathers(double dt);

    const Kind* kind;
};
