#pragma once
#include "enemies/Enemy.h"
#include "engine/ObjectPointer.h"
#include "engine/Renderable.h"
#include <memory>

class AttachedBeam;
class CollisionVolume;
class ElectricityArcSkin;
class SoundLoop;

// An electric fence strung between two objects of a wave. It switches on and
// off on a fixed rhythm, shows a green warning beam in the last second before
// it comes on, and while on burns every ship that touches its arc. It cannot
// be shot, and goes as soon as one of its endpoints is gone.
class Fence : public Enemy {
public:
    enum FenceState { STATE_OFF = 0, STATE_ON = 1 };
    static constexpr double WARNING_TIME = 1.0;
    static constexpr int BURN_DAMAGE = 1000;
    static constexpr uint32_t BURN_KINDS = 4;

    Fence();
    // The hum, the warning beam, the end caps, the links and the enemy.
    ~Fence() override;
    const RuntimeClassRecord* getClass() const override;

    // The fence follows its endpoints; the server burns the ships on the arc
    // and ends the fence when an endpoint has gone.
    void tick(double time, double dt) override;
    // On, the arc; off, the warning beam in its last second; always the caps.
    void render() override;
    // The enemy state, then the state number (compact signed), endpointA and
    // endpointB (object references), inset (16-bit float), onTime and offTime
    // (16-bit doubles).
    void netCopy(Packet* packet) override;
    void local_onStateChange() override;
    void local_destroy(GameObject* killer) override;
    virtual void local_construct(GameObject* newEndpointA, GameObject* newEndpointB, float newInset,
                                 double newOnTime, double newOffTime, double firstDelay, float newScale);
    // A ship's volume crossed the arc at that point.
    void local_damage(CollisionVolume* volume, Vector3 at);

    using Enemy::rpc_local_construct;
    void rpc_local_construct(GameObject* newEndpointA, GameObject* newEndpointB, float newInset, double newOnTime,
                             double newOffTime, double firstDelay, float newScale);
    void rpc_local_damage(CollisionVolume* volume, Vector3 at);

    static bool isFenceState(int value) { return value == STATE_OFF || value == STATE_ON; }

    static const RuntimeClassRecord classRecord;

    double warningTime = WARNING_TIME;
    ObjectPointer endpointA{this};
    ObjectPointer endpointB{this};
    Renderable endpointSpriteA;
    Renderable endpointSpriteB;
    std::unique_ptr<AttachedBeam> warningBeam;
    ElectricityArcSkin* arc = nullptr;
    float arcLength = 0.0f;
    double warningCountdown = 0.0;
    std::unique_ptr<SoundLoop> humLoop;
    float inset = 0.0f;
    double onTime = 0.0;
    double offTime = 0.0;
    // The direction from endpoint A to endpoint B.
    float angle = 0.0f;

private:
    // Clients: the loop that hums while the fence is on.
    void startHum();
    void showOnClient(double time, double dt);
    // Server: every ship crossing the arc takes its hit.
    void burnShips();
    Vector3 along(float distance) const;
    Vector3 damagePoint(float distance) const;
};
