#pragma once
#include "effects/ExhaustRocket.h"
#include "player/Bullet.h"
#include <vector>

// The rocket satellite's rocket: it flies straight with a fiery exhaust, and
// its impact wipes every enemy bullet off the field; a player's rocket also
// releases a large shock wave.
class BulletRocket : public Bullet {
public:
    static constexpr float HIT_RADIUS = 20.0f;
    static constexpr float WAVE_RADIUS = 1000.0f;

    BulletRocket();
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // A satellite's shot hits the enemies even without an owner.
    bool hitsEnemySide() const override;
    // The exhaust, then the rocket.
    void render() override;
    // The hit; the enemy bullets go on every machine; the server's shock wave
    // of an owned rocket; the clients' rings, shake and blast.
    void onHit(CollisionVolume* target, float x, float y, float z) override;
    // The GameObject part, then speed as a 16-bit float.
    void netCopy(Packet* packet) override;

    virtual void local_launch(PlayerInfo* owner, float x, float y, float z, float angle, float newSpeed);

    void rpc_local_launch(PlayerInfo* owner, float x, float y, float z, float angle, float newSpeed);

    static const RuntimeClassRecord classRecord;

    std::vector<Quad*> animation;
    ExhaustRocket exhaust;
    float speed = 0.0f;
    float animPhase = 0.0f;

private:
    void placeExhaust(double time, double dt);
};
