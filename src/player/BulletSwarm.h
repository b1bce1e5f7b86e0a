#pragma once
#include "engine/Renderable.h"
#include "engine/Vector3.h"
#include "game/BezierPath.h"
#include "player/Bullet.h"

class PathRibbon;

// A ribbon that winds along a curve the firing weapon sends point by point.
// It tests a chord of the curve behind its head, hits at most once, and is
// clipped at the point of impact on every machine; it is removed once the
// whole ribbon has passed that point, or once it has run past its curve (on
// along the last heading) and out of the play field. Without an owner it hits
// the players.
class BulletSwarm : public Bullet {
public:
    BulletSwarm();
    ~BulletSwarm() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The hit, then on clients a fading flare of the head's picture.
    void onHit(CollisionVolume* target, float x, float y, float z) override;
    // The ribbon, then the head at the High detail setting.
    void render() override;
    // The GameObject part, then the path's own copy, bHasHit (bit), hitRange
    // and travelled (16-bit floats), origin (x and y, 16-bit floats) and speed
    // (16-bit float).
    void netCopy(Packet* packet) override;

    void local_launch(PlayerInfo* owner, float x, float y, float z, float angle, float newSpeed);
    // A point and its tangent in the launch frame (x along the heading, from
    // the launch point).
    void local_addPathPoint(Vector3 point, Vector3 tangent);
    void local_setRange(float range);

    void rpc_local_launch(PlayerInfo* owner, float x, float y, float z, float angle, float newSpeed);
    void rpc_local_addPathPoint(Vector3 point, Vector3 tangent);
    void rpc_local_setRange(float range);
    // The swarm's own copy of the explicit-point hit.
    void rpc_local_onHit(CollisionVolume* target, float x, float y, float z);

    // The width in pixels of the ribbon's picture: the length of the ribbon.
    float ribbonLength() const;

    static const RuntimeClassRecord classRecord;

    float hitLengthFraction = 0.5f;
    float ribbonWidth = 1.0f;
    Renderable head;
    BezierPath path;
    bool bPlayerBullet = false;
    bool bHasHit = false;
    float hitRange = NO_HIT;
    float travelled = 0.0f;
    Vector3 origin;
    float speed = 0.0f;
    PathRibbon* ribbon = nullptr;

protected:
    void setKind(int newDamage, const char* ribbonImage, const char* headImage);

private:
    // The point at a distance along the curve, carried on straight past its end.
    Vector3 pointAt(float distance) const;
    void placeHead(float tail, float reach);
    void serverStep(float reach, const Vector3& headPoint);
    bool isPastPlayfield() const;
};
