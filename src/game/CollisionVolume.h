#pragma once
#include "engine/ObjectPointer.h"
#include "engine/QelBase.h"
#include "engine/Vector3.h"
#include <cstdint>

class GameObject;

// A circle in the play-field plane attached to a game object at an offset: it
// follows the owner's transform and remembers where it stood at the start of
// the frame, so that fast movers are tested along their path. Volumes are the
// children of their owner's collisionVolumes container. Every test works in
// the x-y plane only.
class CollisionVolume : public QelBase {
public:
    CollisionVolume();
    const RuntimeClassRecord* getClass() const override;

    // The registered children, owner, enabled and primary flags, offset, world
    // radius, damage factor and centre in the play-field plane.
    void netCopy(Packet* packet) override;
    virtual void local_attach(GameObject* newOwner, float x, float y, float z, float newRadius);

    void local_setEnabled(bool bValue) { bEnabled = bValue; }
    void local_setPrimary(bool bValue) { bPrimary = bValue; }
    void local_setDamageFactor(float factor) { damageFactor = factor; }
    // The owner's damage, through this volume.
    void local_damage(GameObject* attacker, int amount, int damageKinds, float x, float y, float z);
    // The same, on this machine only, for code that already runs everywhere.
    int damageOwner(GameObject* attacker, int amount, int damageKinds, float x, float y, float z);
    // Keeps the frame's first position, follows the owner and tests the play field.
    void update();

    bool isNearPoint(const float point[3], float extraRadius) const;
    bool sweepHitsPoint(const float point[3], float extraRadius) const;
    bool sweepHitsVolume(const CollisionVolume* other) const;
    bool isInsideCone(const float apex[3], float angle, float spread, bool checkPath) const;
    // Where a beam of that length and half-width first meets the volume, and
    // the angle to reflect it at; each output may be null, but the angle needs
    // the distance.
    bool intersectBeam(const float origin[3], float angle, float length, float halfWidth, bool checkPath,
                       float* outDistance, float* outAngle) const;
    void drawDebug();

    void rpc_local_attach(GameObject* newOwner, float x, float y, float z, float newRadius);
    void rpc_local_setEnabled(bool bValue);
    void rpc_local_setPrimary(bool bValue);
    void rpc_local_setDamageFactor(float factor);
    void rpc_local_damage(GameObject* attacker, int amount, int damageKinds, float x, float y, float z);

    static const RuntimeClassRecord classRecord;

    Vector3 position;
    float radius = 0.0f;
    bool bEnabled = true;
    bool bPrimary = false;
    float damageFactor = 1.0f;
    bool bInsidePlayfield = false;
    Vector3 previousPosition;
    int32_t updateFrame = -1;
    // The object the volume belongs to, or null; empty once it ends.
    GameObject* getOwner() const;
    Vector3 localOffset;
    float localRadius = 0.0f;

private:
    // A volume belongs only to the object whose container holds it (or, not
    // held yet, to any one), and keeps the owner it has.
    bool mayBelongTo(const GameObject* candidate) const;

    ObjectPointer ownerLink{this};
    // The move from previousPosition to position against a circle of radius
    // reach about the point; a move shorter than the volume's diameter tests
    // the current position alone.
    bool sweepHits(const Vector3& point, float reach) const;
};
