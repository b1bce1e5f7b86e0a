#pragma once
#include "engine/Vector3.h"
#include "player/Bullet.h"

// An egg dropped or thrown by Vorlens, saucers and bosses: it flies in a
// straight line, hits the ships and breaks with a splash when it falls past
// the bottom of the play field.
class Egg : public Bullet {
public:
    Egg();
    ~Egg() override;
    const RuntimeClassRecord* getClass() const override;

    // The flight on every machine; on the server leaving the view, breaking
    // and hitting a ship.
    void tick(double time, double dt) override;
    // The game object, then velocity (x and y, 16-bit).
    void netCopy(Packet* packet) override;
    // The picture is sub-image (A ? 0 : 1) + (B ? 2 : 0) of "egg".
    virtual void local_launch(Vector3 at, float angle, float speed, bool bSkinFlagA, bool bSkinFlagB);
    // Clients: the splash and its sound.
    void client_break();

    void rpc_local_launch(Vector3 at, float angle, float speed, bool bSkinFlagA, bool bSkinFlagB);
    void rpc_client_break();

    static const RuntimeClassRecord classRecord;

    Vector3 velocity;
    // Below the bottom edge by up to 16 units, so that eggs break unevenly.
    float breakOffset = 0.0f;
};
