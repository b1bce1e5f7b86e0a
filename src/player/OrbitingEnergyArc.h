#pragma once
#include "player/OrbitingSidekick.h"

class BendQuad;

// An energy arc that circles its player's ship at a fixed radius and speed,
// bent along its circle. It belongs to the players' side and is gone after
// the first enemy it rams. Clients follow the server's orbit angle, which is
// resent every 100 network ticks. Nothing in the game makes one; every machine
// knows the class so that any may be sent.
class OrbitingEnergyArc : public OrbitingSidekick {
public:
    static constexpr int SEGMENTS = 8;
    static constexpr float VOLUME_RADIUS = 32.0f;

    OrbitingEnergyArc();
    ~OrbitingEnergyArc() override;
    const RuntimeClassRecord* getClass() const override;

    // The arc's volume joins the players' side, where it meets enemies; the
    // strip is bent to the orbit.
    void netPostReplicate() override;
    // The server removes the arc.
    void local_onCrash(CollisionVolume* own, CollisionVolume* other) override;

    virtual void local_construct(PlayerInfo* owner, float newRadius, float newAngularSpeed, float newAngleOffset);
    void client_setAngle(float newAngle);

    void rpc_local_construct(PlayerInfo* owner, float newRadius, float newAngularSpeed, float newAngleOffset);
    void rpc_client_setAngle(float newAngle) override;

    // The bend that lays a strip of that length along a circle of that
    // radius; a strip on no circle (radius 0) stays straight.
    static float bendFor(float length, float orbitRadius);

    BendQuad* strip() const;

    static const RuntimeClassRecord classRecord;

protected:
    // Along the circle.
    float facing() const override;

private:
    void bendToOrbit();
};
