#pragma once
#include "player/BulletOutlet.h"

// A Laser Cannon muzzle: each shot is a straight, instant beam that strikes
// the first enemy volume its strip crosses, shown on clients as a short flash
// of the beam's length.
class OutletLaser : public BulletOutlet {
public:
    OutletLaser();
    ~OutletLaser() override;
    const RuntimeClassRecord* getClass() const override;

    // Keeps the heading on the ship's heading and the outlet's turn.
    void tick(double time, double dt) override;
    // The GameObject part, then angleOffset (16-bit float).
    void netCopy(Packet* packet) override;

    // Server: the shot. Strikes the nearest volume along the strip, or flashes
    // a miss as long as the play field is high; counts a shot either way.
    void server_onFire();
    void local_attach(PlayerInfo* owner, float x, float y, float z, float newAngleOffset);
    void client_showBeam(bool bHit, float length, float reflectAngle);

    void rpc_local_attach(PlayerInfo* owner, float x, float y, float z, float newAngleOffset);
    void rpc_client_showBeam(bool bHit, float length, float reflectAngle);

    static const RuntimeClassRecord classRecord;

    int32_t laserFrame = 0;
    float halfWidth = 4.0f;
    float angleOffset = 0.0f;

protected:
    void setKind(float newHalfWidth, int newDamage, int frame);
};
