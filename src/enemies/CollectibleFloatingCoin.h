#pragma once
#include "enemies/Collectible.h"

class Texture;

// A coin that drifts across the field in a straight line, turning, until it
// leaves the view or its time runs out. Values 1-3 are worth 100, 1000 or
// 10000 points; egg shells and feathers release them.
class CollectibleFloatingCoin : public Collectible {
public:
    static constexpr double LIFETIME = 60.0;
    static constexpr float TURN_RATE = 2.0f;

    CollectibleFloatingCoin();
    ~CollectibleFloatingCoin() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The collectible, value (compact signed), velocity (x and y, 16-bit).
    void netCopy(Packet* packet) override;
    void netPostReplicate() override;
    void local_onCollected(CollisionVolume* by) override;
    virtual void local_construct(int newValue, Vector3 at, Vector3 newVelocity);

    void rpc_local_construct(int newValue, Vector3 at, Vector3 newVelocity);

    static bool isKnownValue(int value) { return value >= 1 && value <= 3; }
    // Server: a coin of the value drifting from the position, replicated, in
    // the controller's pickup layer.
    static void release(int value, Vector3 at, Vector3 velocity);

    static const RuntimeClassRecord classRecord;

    int32_t value = 4;
    Texture* texture = nullptr;
    double lifetime = LIFETIME;

private:
    // Server: off screen beyond an edge and moving away from it.
    bool hasDriftedOut();
};
