#pragma once
#include "enemies/Collectible.h"

// Food thrown by a dying enemy, spinning as it flies, bouncing until it lands.
// Its type 0-9 sets the picture, the points and how much food the player gets;
// every 50 food make a missile.
class CollectibleFood : public Collectible {
public:
    static constexpr int TYPES = 10;
    // The type that also pays the "Super size me!" bonus.
    static constexpr int SUPERSIZE_TYPE = 9;

    CollectibleFood();
    ~CollectibleFood() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The collectible, type (compact signed), velocity (x and y, 16-bit).
    void netCopy(Packet* packet) override;
    // Picture, points and food value by type.
    void netPostReplicate() override;
    void local_onCollected(CollisionVolume* by) override;
    virtual void local_construct(int newType, Vector3 at);
    void local_setMotion(Vector3 at, Vector3 newVelocity) { applyMotion(at, newVelocity); }

    void rpc_local_construct(int newType, Vector3 at);
    void rpc_local_setMotion(Vector3 at, Vector3 newVelocity);

    static bool isKnownType(int type) { return type >= 0 && type < TYPES; }

    static const RuntimeClassRecord classRecord;

    int32_t type = TYPES;
    int32_t foodValue = 0;
    float spinSpeed = 0.0f;
    float angle = 0.0f;

protected:
    void sendMotion() override;

private:
    void playEatingSound(CollisionVolume* by);
};
