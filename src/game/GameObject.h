#pragma once
#include "engine/ObjectPointer.h"
#include "engine/Renderable.h"
#include "engine/Vector3.h"
#include <cstdint>

class CollisionVolume;
class MotionSequencer;
class PlayerInfo;
class Sound;
class SoundStream;

// The base of everything in a game's replicated tree that can be hit,
// collected, crash or score: an owning player, a heading, a points value, the
// damage-kind masks and the collision volumes. The volumes are the children of
// the member container collisionVolumes, not of the object itself, and follow
// every change of the object's transform.
class GameObject : public Renderable {
public:
    // The multiplier of points by difficulty.
    static constexpr int POINTS_FACTOR[3] = {1, 3, 9};

    GameObject();
    // Clears the owner and ends the volumes on this machine with the object.
    ~GameObject() override;
    const RuntimeClassRecord* getClass() const override;

    // The object and its children, the children first when bChildrenFirst.
    void render() override;
    // The registered children, owner, transform in the play-field plane, heading,
    // invulnerability and the volumes' container.
    void netCopy(Packet* packet) override;
    // The transform and bounds, then every volume.
    void updateVisual() override;
    // Sends the new state number, then the state-change call, to every machine.
    void onStateChange() override;

    // points by the game controller's difficulty.
    virtual int calcPoints();
    // The damage dealt; nothing here.
    virtual int damage(GameObject* attacker, int amount, int damageKinds, float x, float y, float z,
                       CollisionVolume* hitVolume);
    virtual void local_setInvulnerable(bool bValue);
    virtual void local_onStateChange() {}
    virtual void local_onCrash(CollisionVolume* own, CollisionVolume* other) {}
    // The sequencer that moves the object, or null; motion segments framed by
    // the object turn with its heading.
    virtual MotionSequencer* getMotionSequencer() { return nullptr; }
    // A scripted shot of that kind from the position, asked for on the server
    // by a shooting motion segment; objects that fire send their fire call.
    virtual void fireShot(const Vector3& position, int shotType) {}

    // The visibility test at most once per engine frame; a hidden object keeps
    // its last answer.
    bool isOnScreen();
    // Fatal without an owner.
    PlayerInfo* getPlayerOwner();
    void local_setPlayerOwner(PlayerInfo* player);
    void local_setPosition(float x, float y, float z);
    void setHeading(float angle);
    // A link node in the list for each of the object's volumes.
    void registerCollisionVolumes(QelBase* list);
    // Server only: each enabled own volume reports its first crash, in swept
    // motion, into a live, enabled, on-field enemy-side volume of a vulnerable owner.
    void checkCrashCollisions();

    // Removed, or already taken out of its role while it waits to be deleted
    // (a leaving group's members): out of play, so nothing may hit it any more.
    bool hasLeftPlay() const { return bRemoved || !isValidUID(); }
    // Neither invulnerable nor out of play.
    bool canBeHit() const { return !bInvulnerable && !hasLeftPlay(); }

    void rpc_local_setPlayerOwner(PlayerInfo* player);
    void rpc_local_setInvulnerable(bool bValue);
    void rpc_local_onStateChange();
    void rpc_local_onCrash(CollisionVolume* own, CollisionVolume* other);

    static const RuntimeClassRecord classRecord;

    bool bInvulnerable = false;
    bool bChildrenFirst = false;
    uint32_t immuneDamageKinds = 0;
    uint32_t resistedDamageKinds = 0;
    uint32_t weakDamageKinds = 0;
    int32_t points = 0;
    QelBase collisionVolumes;
    ObjectPointer playerOwner{this};
    float heading = 0.0f;
    Vector3 headingVector;
    int32_t visibilityFrame = -1;
};

// Sounds of game code, played only in a client role's pass.
void clientPlaySound(Sound* sound);
// Panned from the position, at a frequency factor drawn from
// 1 + minFactor .. 1 + maxFactor; nothing on a muted role.
void clientPlaySoundAt(Sound* sound, float x, float y, float z, float minFactor, float maxFactor);
void clientPlayStream(SoundStream* stream);
// Shakes the game's world camera; clients only.
void clientShakeCamera(double amplitude, double duration);
