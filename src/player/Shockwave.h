#pragma once
#include "game/GameObject.h"
#include <cstdint>

// An invisible blast that grows from a point to its largest radius and hits
// each enemy volume it reaches once, with a damage that changes linearly from
// the start value to the end value as it grows. Its targets are the enemy
// volumes present when it is made. Only a wave with an owning player deals
// damage; the damage goes to that player's tally.
class Shockwave : public GameObject {
public:
    Shockwave();
    ~Shockwave() override;
    const RuntimeClassRecord* getClass() const override;

    // Server only: the growth and the hits.
    void tick(double time, double dt) override;
    // The GameObject part, maxRadius, the damages and kinds, speed and progress.
    void netCopy(Packet* packet) override;

    virtual void local_construct(PlayerInfo* owner, float x, float y, float z, float newMaxRadius,
                                 int newStartDamage, int newEndDamage, uint32_t newDamageKinds, double newSpeed);
    // Damages the volume's owner and credits the owning player.
    void local_hit(CollisionVolume* volume, int amount, float x, float y, float z);

    // The damage of a hit at the progress, truncated toward zero.
    int damageAt(float atProgress) const;
    // Server only: a new wave of the owner at the point, constructed, loaded
    // and put in the player-bullet layer on every machine.
    static Shockwave* release(PlayerInfo* owner, const Vector3& at, float maxRadius, int startDamage,
                              int endDamage, uint32_t damageKinds, double speed);

    void rpc_local_construct(PlayerInfo* owner, float x, float y, float z, float newMaxRadius, int newStartDamage,
                             int newEndDamage, uint32_t newDamageKinds, double newSpeed);
    void rpc_local_hit(CollisionVolume* volume, int amount, float x, float y, float z);

    static const RuntimeClassRecord classRecord;

    QelBase pendingTargets;
    uint32_t damageKinds = 0;
    float maxRadius = 0.0f;
    int32_t startDamage = 0;
    int32_t endDamage = 0;
    double speed = 0.0;
    float progress = 0.0f;
};
