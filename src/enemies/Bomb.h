#pragma once
#include "enemies/Enemy.h"

// A lit bomb that flies along its path trailing fuse sparks. Shot down by a
// player, it bursts into a shock wave of that player's that hurts the enemies
// around it.
class Bomb : public Enemy {
public:
    static constexpr int HIT_POINTS = 10;
    static constexpr float VOLUME_RADIUS = 20.0f;
    static constexpr double SMOKE_INTERVAL = 0.05;
    // The blast: damage from its start to its rim, its kind and growth rate.
    static constexpr int BLAST_START_DAMAGE = 2000;
    static constexpr int BLAST_END_DAMAGE = 200;
    static constexpr uint32_t BLAST_KINDS = 0x20;
    static constexpr double BLAST_SPEED = 1.0;

    Bomb();
    ~Bomb() override;
    const RuntimeClassRecord* getClass() const override;

    // The sequencer's pose, then the fuse's sparks on clients.
    void tick(double time, double dt) override;
    // The enemy state, then blastRadius (16-bit float).
    void netCopy(Packet* packet) override;
    void local_destroy(GameObject* killer) override;
    virtual void local_construct(float newBlastRadius);

    using Enemy::rpc_local_construct;
    void rpc_local_construct(float newBlastRadius);

    static const RuntimeClassRecord classRecord;

    double smokeTimer = 0.0;
    double smokeInterval = SMOKE_INTERVAL;
    float blastRadius = 0.0f;

protected:
    // Only the position: the bomb keeps the tilt it was drawn with.
    void followMotion() override;

private:
    void sparkFuse(double dt);
    // Server: the killer's player owns the blast.
    void releaseBlast(GameObject* killer);
    void showBlast();
};
