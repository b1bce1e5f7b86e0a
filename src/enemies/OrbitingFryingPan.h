#pragma once
#include "player/OrbitingSidekick.h"
#include <vector>

class Skin;

// A frying pan that circles its player's ship like a shield on a string,
// flipping through its pictures. It belongs to the players' side and is gone
// after the first enemy it rams; shots do not harm it. Clients follow the
// server's orbit angle, which is resent every 100 network ticks.
class OrbitingFryingPan : public OrbitingSidekick {
public:
    static constexpr float VOLUME_X = -14.0f;
    static constexpr float VOLUME_RADIUS = 22.0f;

    OrbitingFryingPan();
    ~OrbitingFryingPan() override;
    const RuntimeClassRecord* getClass() const override;

    // The pan's volume joins the players' side, where it meets enemies.
    void netPostReplicate() override;
    // The server removes the pan.
    void local_onCrash(CollisionVolume* own, CollisionVolume* other) override;

    virtual void local_construct(PlayerInfo* owner, float newRadius, float newAngularSpeed, float newAngleOffset);
    void client_setAngle(float newAngle);

    void rpc_local_construct(PlayerInfo* owner, float newRadius, float newAngularSpeed, float newAngleOffset);
    void rpc_client_setAngle(float newAngle) override;

    // The picture of a phase 0..1: forward through the pictures in the first
    // half, back in the second.
    static int pictureAt(float phase, int count);

    static const RuntimeClassRecord classRecord;

    std::vector<Skin*> frames;
    float animPhase = 0.0f;
protected:
    // The handle trails the pan along the circle.
    float facing() const override;
    // Flips through the pictures.
    void animate(double dt) override;
};
