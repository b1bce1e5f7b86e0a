#pragma once
#include "engine/Vector3.h"
#include "player/Bullet.h"

// A chick a boss throws: it tumbles straight on at a constant speed, screams
// as it leaves, sheds feathers on clients at High detail, hits the players'
// side and dies on impact or once it leaves the view. The tumbling Vorlen is
// the same shot with another picture, size, scream and feathers.
class BulletLaunchChick : public Bullet {
public:
    // What the two tumbling kinds differ in.
    struct Kind {
        const char* sprite;
        float hitRadius;
        const char* scream;
        int featherKind;
        // One draw in featherOdds sheds feathers.
        int featherOdds;
        const char* tickName;
    };
    static const Kind CHICK;

    BulletLaunchChick();
    ~BulletLaunchChick() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The game object, then speed as a 16-bit float.
    void netCopy(Packet* packet) override;

    virtual void local_launch(Vector3 at, float newHeading, float newSpeed);
    void rpc_local_launch(const Vector3& at, float newHeading, float newSpeed);

    // A spin of magnitude in [low, 2 low) and random sign from the local generator.
    static float randomSpin(float low);

    static const RuntimeClassRecord classRecord;

    double featherTimer = 0.0;
    double featherInterval = 0.05;
    float speed = 0.0f;
    float spin = 0.0f;

protected:
    explicit BulletLaunchChick(const Kind& kind);
    // The launch both kinds share.
    void launchTumbling(const Vector3& at, float newHeading, float newSpeed);

private:
    void shedFeathers(double dt);

    const Kind* kind;
};
