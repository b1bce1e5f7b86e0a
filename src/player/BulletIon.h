#pragma once
#include "player/Bullet.h"

// The Ion Blaster's bolt: starts slowly and speeds up all the way, and dies
// on its first hit.
class BulletIon : public Bullet {
public:
    BulletIon();
    const RuntimeClassRecord* getClass() const override;

    // The speed grows before the move; the server drops a bolt that left the
    // view and reports the first hit of a bolt still in it.
    void tick(double time, double dt) override;
    // The hit, then on clients at High detail a small burst of white sparks.
    void onHit(CollisionVolume* target, float x, float y, float z) override;
    // The GameObject part, then speed as four raw bytes.
    void netCopy(Packet* packet) override;

    void local_launch(PlayerInfo* owner, float x, float y, float z, float angle);
    void rpc_local_launch(PlayerInfo* owner, float x, float y, float z, float angle);

    static const RuntimeClassRecord classRecord;

    float hitRadius = 6.0f;
    float acceleration = 384.0f;
    float speed = 128.0f;

protected:
    void setKind(int newDamage, float radius, const char* sprite);
};
