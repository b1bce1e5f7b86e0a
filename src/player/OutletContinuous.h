#pragma once
#include "engine/ObjectPointer.h"
#include "engine/TypedPointer.h"
#include "player/BulletOutlet.h"
#include "player/SoundLoop.h"
#include "render/InterpolatedValue.h"

class BeamVisual;
class Sound;

// A muzzle of a continuous beam weapon. While the beam is on, each shot of the
// weapon makes the server hold the nearest enemy volume inside the search
// cone in front of the muzzle and damage it; a kill picks the next target at
// once. Clients draw the beam bending onto the held target, or out to the
// play-field edge without one, and loop a hit or miss sound.
class OutletContinuous : public BulletOutlet {
public:
    OutletContinuous();
    ~OutletContinuous() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The game object; on clients in the debug view also the search cone.
    void render() override;
    // The GameObject part, then angleOffset and coneAngle (16-bit floats),
    // bFiring (bit), damage (compact signed) and power (16-bit float).
    void netCopy(Packet* packet) override;

    // Server: holds the nearest valid volume in the cone, and with bDealDamage
    // damages it and counts a shot.
    void server_onFire(bool bDealDamage);
    void local_attach(PlayerInfo* owner, float x, float y, float z, float newAngleOffset, float newConeAngle,
                      int newDamage, float newPower);
    void local_setTarget(CollisionVolume* volume);
    void local_setFiring(bool bOn);

    void rpc_local_attach(PlayerInfo* owner, float x, float y, float z, float newAngleOffset, float newConeAngle,
                          int newDamage, float newPower);
    void rpc_local_setTarget(CollisionVolume* volume);
    void rpc_local_setFiring(bool bOn);

    // The volume held, or null.
    CollisionVolume* targetVolume() const;

    static const RuntimeClassRecord classRecord;

    // The client's drawings, parts of the muzzle: no message deletes them
    // while it draws with them.
    TypedPointer<BeamVisual> beamVisual{this, TypedPointer<BeamVisual>::HOLDS};
    TypedPointer<Renderable> startFlare{this, TypedPointer<Renderable>::HOLDS};
    TypedPointer<Renderable> endFlare{this, TypedPointer<Renderable>::HOLDS};
    Sound* missSound = nullptr;
    Sound* hitSound = nullptr;
    float flareScale = 1.0f;
    float widthByPower = 1.0f;
    float power = 0.0f;
    InterpolatedValue bend{0, 20.0f, true, false};
    ObjectPointer target{this};
    SoundLoop soundLoop;
    float angleOffset = 0.0f;
    float coneAngle = 0.0f;
    bool bFiring = false;

protected:
    // The kind's damage types, sounds and flares; on clients the beam visual
    // and the two flares become children.
    void setKind(uint32_t mask, const char* miss, const char* hit, BeamVisual* (*makeVisual)(), const char* flare,
                 UColor flareColour, float newFlareScale, float newWidthByPower);
    // On clients at High detail a small glint of the colour at the point.
    void sparkle(float x, float y, float z, UColor colour);

private:
    CollisionVolume* nearestInCone(const Vector3& from, float angle) const;
    void playLoop(Sound* sound);
    void clientTick(double time, double dt);
    void drawToTarget(const Vector3& from, float scale, float width);
    void drawToEdge(const Vector3& from, float width);
    void drawSearchCone();
};
