#pragma once
#include "player/Bullet.h"

// The Neutron Gun's pellet: flies straight at its kind's constant speed and
// dies on its first hit.
class BulletNeutron : public Bullet {
public:
    BulletNeutron();
    const RuntimeClassRecord* getClass() const override;

    // The move; the server reports the first hit, then drops a pellet that
    // left the view.
    void tick(double time, double dt) override;
    // The hit, then on clients at High detail one green vent particle.
    void onHit(CollisionVolume* target, float x, float y, float z) override;

    void local_launch(PlayerInfo* owner, float x, float y, float z, float angle);
    void rpc_local_launch(PlayerInfo* owner, float x, float y, float z, float angle);

    static const RuntimeClassRecord classRecord;

    float hitRadius = 3.0f;
    float speed = 512.0f;

protected:
    void setKind(int newDamage, float newSpeed, float radius, const char* sprite);
};
