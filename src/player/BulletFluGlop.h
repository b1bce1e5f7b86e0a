#pragma once
#include "player/Bullet.h"
#include <vector>

// The flu gun satellite's glop: a wobbling green blob that flies straight and,
// when a player's glop strikes, bursts into a shock wave.
class BulletFluGlop : public Bullet {
public:
    static constexpr float HIT_RADIUS = 20.0f;
    static constexpr float WAVE_RADIUS = 250.0f;

    BulletFluGlop();
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // A satellite's shot hits the enemies even without an owner.
    bool hitsEnemySide() const override;
    // The hit; then the server's shock wave of an owned glop, and the clients'
    // ring and splash.
    void onHit(CollisionVolume* target, float x, float y, float z) override;
    // The GameObject part, then speed as a 16-bit float.
    void netCopy(Packet* packet) override;

    virtual void local_launch(PlayerInfo* owner, float x, float y, float z, float angle, float newSpeed);

    void rpc_local_launch(PlayerInfo* owner, float x, float y, float z, float angle, float newSpeed);

    static const RuntimeClassRecord classRecord;

    std::vector<Quad*> animation;
    float speed = 0.0f;
    float animPhase = 0.0f;

private:
    void animate(double dt);
};
