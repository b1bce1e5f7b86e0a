#pragma once
#include "effects/ExhaustRocket.h"
#include "game/GameObject.h"
#include <memory>
#include <vector>

class Quad;

// The player's super weapon: a missile that flies from the ship to the centre
// of the play field, accelerating, and blows up there, clearing every enemy
// bullet and dealing 10000 damage to every enemy. Its flight runs on every
// machine; the server decides the blast.
class SuperMissile : public GameObject {
public:
    static constexpr int BLAST_DAMAGE = 10000;
    // The blast goes off within this distance of the centre.
    static constexpr float DETONATION_RADIUS = 64.0f;

    SuperMissile();
    ~SuperMissile() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    void render() override;
    // The GameObject part, then speed as a 16-bit float.
    void netCopy(Packet* packet) override;

    virtual void local_construct(PlayerInfo* owner, float x, float y, float z);
    virtual void local_detonate();

    // True once the missile is near the centre, or has passed it.
    bool hasReachedTarget() const;
    // The blast of the super weapons at the object's position, on every
    // machine: enemy bullets gone, every enemy damaged once; on clients the
    // ring in the colour given, the explosion (when bExplosion), the shake and
    // the sound.
    static void blast(GameObject* source, UColor ringColour, bool bExplosion);

    void rpc_local_construct(PlayerInfo* owner, float x, float y, float z);
    void rpc_local_detonate();

    static const RuntimeClassRecord classRecord;

    float acceleration = 150.0f;
    float speed = 25.0f;
    // The flame, made on clients only.
    std::unique_ptr<ExhaustRocket> exhaust;
    std::vector<Quad*> frames;
    float animPhase = 0.0f;

private:
    void clientTick(double time, double dt);
};
