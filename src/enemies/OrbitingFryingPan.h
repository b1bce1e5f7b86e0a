#pragma once
#include "player/Sidekick.h"
#include <vector>

class Skin;

// A frying pan that circles its player's ship like a shield on a string,
// flipping through its pictures. It belongs to the players' side and is gone
// after the first enemy it rams; shots do not harm it. Clients follow the
// server's orbit angle, which is resent every 100 network ticks.
class OrbitingFryingPan : public Sidekick {
public:
    static constexpr float VOLUME_X = -14.0f;
    static constexpr float VOLUME_RADIUS = 22.0f;
    static constexpr int ANGLE_RESEND_TICKS = 100;

    OrbitingFryingPan();
    ~OrbitingFryingPan() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The game object, then angularSpeed, angle, angleOffset and radius as
    // 16-bit floats.
    void netCopy(Packet* packet) override;
    // The pan's volume joins the players' side, where it meets enemies.
    void netPostReplicate() override;
    // The server removes the pan.
    void local_onCrash(CollisionVolume* own, CollisionVolume* other) override;

    virtual void local_construct(PlayerInfo* owner, float newRadius, float newAngularSpeed, float newAngleOffset);
    void client_setAngle(float newAngle);

    void rpc_local_construct(PlayerInfo* owner, float newRadius, float newAngularSpeed, float newAngleOffset);
    void rpc_client_setAngle(float newAngle);

    // The orbit angle after dt, in [0, 2 pi).
    static float advanceAngle(float angle, float angularSpeed, double dt);
    // The picture of a phase 0..1: forward through the pictures in the first
    // half, back in the second.
    static int pictureAt(float phase, int count);

    static const RuntimeClassRecord classRecord;

    std::vector<Skin*> frames;
    float animPhase = 0.0f;
    float radius = 0.0f;
    float angularSpeed = 0.0f;
    float angleOffset = 0.0f;
    float angle = 0.0f;

private:
    void orbit(double dt);
    void animate(double dt);
};
