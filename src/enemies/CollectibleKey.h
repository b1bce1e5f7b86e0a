#pragma once
#include "enemies/Collectible.h"
#include <memory>

class AnimatedSprite;
class Texture;

// The key a key carrier drops: thrown, bouncing until it lands, under a pale
// glow. The player who takes it adds one to the keys of the machine's current
// profile, which buy the unlockables.
class CollectibleKey : public Collectible {
public:
    static constexpr int POINTS = 11111;
    static constexpr float GLOW_SCALE = 0.4f;
    static constexpr UColor GLOW_COLOUR = 0xFFFFFFA0;
    static constexpr double GLOW_FRAME_RATE = 4.0;

    CollectibleKey();
    ~CollectibleKey() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The glow beneath, then the key.
    void render() override;
    // The collectible, velocity (x and y, 16-bit).
    void netCopy(Packet* packet) override;
    void local_onCollected(CollisionVolume* by) override;
    virtual void local_construct(Vector3 at);
    void local_setMotion(Vector3 at, Vector3 newVelocity) { applyMotion(at, newVelocity); }

    void rpc_local_construct(Vector3 at);
    void rpc_local_setMotion(Vector3 at, Vector3 newVelocity);

    static const RuntimeClassRecord classRecord;

    Texture* texture = nullptr;
    // Made where the picture is loaded.
    std::unique_ptr<AnimatedSprite> glow;

protected:
    void sendMotion() override;

private:
    // Clients: the local player's key goes into the current profile.
    void addToProfile(PlayerInfo* player);
};
