#pragma once
#include "enemies/Collectible.h"

class Texture;

// A gift box that falls straight down and holds a weapon: the ship that takes
// it switches to that weapon, or gains a power level when it already has it.
class CollectibleGift : public Collectible {
public:
    static constexpr int TYPES = 10;

    CollectibleGift();
    ~CollectibleGift() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The box, then the bow over it.
    void render() override;
    // The collectible, weapon type (compact signed), velocity (x and y, 16-bit).
    void netCopy(Packet* packet) override;
    // The box and bow colours by weapon type.
    void netPostReplicate() override;
    void local_onCollected(CollisionVolume* by) override;
    virtual void local_construct(int newWeaponType, Vector3 at);

    void rpc_local_construct(int newWeaponType, Vector3 at);

    static bool isKnownType(int type) { return type >= 0 && type < TYPES; }

    static const RuntimeClassRecord classRecord;

    int32_t weaponType = TYPES;
    Texture* boxTexture = nullptr;
    Texture* bowTexture = nullptr;
    Renderable bow;
};
