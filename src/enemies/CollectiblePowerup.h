#pragma once
#include "enemies/Collectible.h"
#include <memory>

class AnimatedSprite;
class Texture;

// A weapon power-up that falls straight down: the ship that takes it gains a
// power level. One reserved for a player shows a halo in that player's colour
// and only that player's ship can take it.
class CollectiblePowerup : public Collectible {
public:
    CollectiblePowerup();
    ~CollectiblePowerup() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The halo beneath when reserved, then the atom.
    void render() override;
    // The collectible, velocity (x and y, 16-bit).
    void netCopy(Packet* packet) override;
    void local_onCollected(CollisionVolume* by) override;
    virtual void local_construct(Vector3 at, PlayerInfo* reserved);

    void rpc_local_construct(Vector3 at, PlayerInfo* reserved);

    static const RuntimeClassRecord classRecord;

    Texture* texture = nullptr;
    // Made where the picture is loaded.
    std::unique_ptr<Renderable> halo;
};
