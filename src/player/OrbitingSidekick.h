#pragma once
#include "player/Sidekick.h"

// A sidekick that circles its player's ship at a fixed radius and speed.
// Every machine runs the orbit; the server resends the angle every 100
// network ticks, which clients follow, and checks the crashes.
class OrbitingSidekick : public Sidekick {
public:
    static constexpr int ANGLE_RESEND_TICKS = 100;

    // The sidekick's tick and the orbit; clients animate, the server resends
    // the angle and checks crashes.
    void tick(double time, double dt) override;
    // The game object, then angularSpeed, angle, angleOffset and radius as
    // 16-bit floats.
    void netCopy(Packet* packet) override;

    virtual void rpc_client_setAngle(float newAngle) = 0;

    // The orbit angle after dt, in [0, 2 pi).
    static float advanceAngle(float angle, float angularSpeed, double dt);

    float radius = 0.0f;
    float angularSpeed = 0.0f;
    float angleOffset = 0.0f;
    float angle = 0.0f;

protected:
    // The angle on by dt, the sidekick on the circle around the ship (around
    // where it stands without one), turned along the circle by its facing.
    void orbit(double dt);
    // The turn of the picture against the angle on the circle.
    virtual float facing() const = 0;
    // What a client's copy shows anew each tick.
    virtual void animate(double) {}
};
