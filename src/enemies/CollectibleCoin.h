#pragma once
#include "enemies/Collectible.h"

class Texture;

// A coin thrown by a dying enemy; it bounces until it lands. Worth 100, 1000
// or 10000 points by its value 0-2.
class CollectibleCoin : public Collectible {
public:
    static constexpr int VALUES = 3;
    static constexpr UColor COLOUR = 0xFFFAD156;

    CollectibleCoin();
    ~CollectibleCoin() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The collectible, value (compact signed), velocity (x and y, 16-bit).
    void netCopy(Packet* packet) override;
    // Colour, points and scale by value.
    void netPostReplicate() override;
    void local_onCollected(CollisionVolume* by) override;
    virtual void local_construct(int newValue, Vector3 at);
    void local_setMotion(Vector3 at, Vector3 newVelocity) { applyMotion(at, newVelocity); }

    void rpc_local_construct(int newValue, Vector3 at);
    void rpc_local_setMotion(Vector3 at, Vector3 newVelocity);

    // The coin's look and points for a table row 0-2; shared with the
    // floating coin.
    static void applyLook(GameObject& coin, int row);
    static bool isKnownValue(int value) { return value >= 0 && value < VALUES; }
    // Clients: the coin's sound and the wave's count of coins taken.
    static void onCoinCollected(Collectible& coin);

    static const RuntimeClassRecord classRecord;

    int32_t value = VALUES;
    Texture* texture = nullptr;

protected:
    void sendMotion() override;
};
