#pragma once
#include "player/Sidekick.h"

class BendQuad;

// An energy arc that circles its player's ship at a fixed radius and speed,
// bent along its circle. It belongs to the players' side and is gone after
// the first enemy it rams. Clients follow the server's orbit angle, which is
// resent every 100 network ticks. Nothing in the game makes one; every machine
// knows the class so that any may be sent.
class OrbitingEnergyArc : public Sidekick {
public:
    static constexpr int SEGMENTS = 8;
    static constexpr float VOLUME_RADIUS = 32.0f;
    static constexpr int ANGLE_RESEND_TICKS = 100;

    OrbitingEnergyArc();
    ~OrbitingEnergyArc() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The game object, then angularSpeed, angle, angleOffset and radius as
    // 16-bit floats.
    void netCopy(Packet* packet) override;
    // The arc's volume joins the players' side, where it meets enemies; the
    // strip is bent to the orbit.
    void netPostReplicate() override;
    // The server removes the arc.
    void local_onCrash(CollisionVolume* own, CollisionVolume* other) override;

    virtual void local_construct(PlayerInfo* owner, float newRadius, float newAngularSpeed, float newAngleOffset);
    void client_setAngle(float newAngle);

    void rpc_local_construct(PlayerInfo* owner, float newRadius, float newAngularSpeed, float newAngleOffset);
    void rpc_client_setAngle(float newAngle);

    // The orbit angle after dt, in [0, 2 pi).
    static float advanceAngle(float angle, float angularSpeed, double dt);
    // The bend that lays a strip of that length along a circle of that
    // radius; a strip on no circle (radius 0) stays straight.
    static float bendFor(float length, float orbitRadius);

    BendQuad* strip() const;

    static const RuntimeClassRecord classRecord;

    float radius = 0.0f;
    float angularSpeed = 0.0f;
    float angleOffset = 0.0f;
    float angle = 0.0f;

private:
    void bendToOrbit();
    void orbit(double dt);
};
