#pragma once
#include "player/Bullet.h"

// A tumbling chunk that the Morrak boss throws: one of the boss's cells,
// flying straight and turning a radian a second; on the High detail setting
// it leaves a trail of pixel squares.
class BulletBossMorrakChunk : public Bullet {
public:
    static constexpr float HIT_RADIUS = 18.0f;
    static constexpr float SPIN_RATE = 1.0f;
    static constexpr int TRAIL_PARTICLES = 2;

    BulletBossMorrakChunk();
    ~BulletBossMorrakChunk() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The game object, then chunkIndex (compact int) and speed (16-bit float);
    // a negative index fails the packet.
    void netCopy(Packet* packet) override;
    // The skin is the boss's cell of chunkIndex; an index the picture lacks
    // leaves the chunk without one.
    void netPostReplicate() override;

    virtual void local_launch(int index, Vector3 at, float newHeading, float newSpeed);
    void rpc_local_launch(int index, const Vector3& at, float newHeading, float newSpeed);

    static const RuntimeClassRecord classRecord;

    double trailTimer = 0.0;
    double trailInterval = 0.1;
    int32_t chunkIndex = 0;
    float speed = 0.0f;

private:
    void emitTrail();
};
