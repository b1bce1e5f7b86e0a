#pragma once
#include "engine/Vector3.h"
#include "player/Bullet.h"

// The Morrak's pixel-stepped shot: it flies straight at a constant speed, but
// shows itself, and hits, only at the nearest point of a grid of 10 units.
class BulletMorrak : public Bullet {
public:
    static constexpr float GRID = 10.0f;
    static constexpr float HIT_RADIUS = 10.0f;

    BulletMorrak();
    ~BulletMorrak() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The game object, then truePosition x and y and speed as 16-bit floats.
    void netCopy(Packet* packet) override;

    virtual void local_launch(Vector3 at, float newHeading, float newSpeed);
    void rpc_local_launch(const Vector3& at, float newHeading, float newSpeed);

    // x and y to the nearest multiple of the grid, halves away from zero.
    static Vector3 snapToGrid(const Vector3& at, float grid);

    static const RuntimeClassRecord classRecord;

    Vector3 truePosition;
    float speed = 0.0f;
};
