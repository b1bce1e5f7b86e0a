#pragma once
#include "engine/ObjectPointer.h"
#include "game/GameObject.h"
#include "render/InterpolatedValue.h"
#include "render/InterpolatedVector.h"
#include <cstdint>

class Dock;
class PlayerObject;

// A small auxiliary gun. Released by a boss or a safe box it drifts free,
// bouncing off the edges of the view, until a ship docks it or its 15 s run
// out; docked it glides into its dock and flies with the ship until it has
// spent its ammunition or the ship is destroyed, which throws it out again.
class Satellite : public GameObject {
public:
    enum Type { TYPE_MICROGUN, TYPE_FLAMETHROWER, TYPE_FLUGUN, TYPE_ROCKET, TYPES };
    static constexpr double FREE_LIFETIME = 15.0;
    static constexpr float SPEED_MIN = 100.0f;
    static constexpr float SPEED_RANGE = 100.0f;
    static constexpr UColor GLOW_COLOUR = 0xFFFF4000;

    Satellite();
    ~Satellite() override;
    const RuntimeClassRecord* getClass() const override;

    // Free: drift, and on the server bounce and expiry. Docked (ticked by
    // its dock): glide into the dock and follow it.
    void tick(double time, double dt) override;
    // The halo while free, then the GameObject part.
    void render() override;
    // The GameObject part, state and time in state, dock, the glide and the
    // velocity x and y.
    void netCopy(Packet* packet) override;

    virtual void local_spawnAt(float x, float y, float z);
    virtual void local_setDock(Dock* newDock);
    virtual void local_recoil(float offset, float rate);
    virtual void local_setMotion(float x, float y, float z, float vx, float vy, float vz);
    virtual void local_expire();
    // Whether state read from outside data can be played with.
    virtual bool hasSaneState() const;

    static bool isKnownType(int type) { return type >= 0 && type < TYPES; }
    // A new, unregistered satellite of the type; fatal for an unknown type.
    static Satellite* createByType(int type);
    // Server only: a satellite of a type the planet allows, set free at the
    // point in the free-satellite layer. Returns it.
    static Satellite* release(float x, float y, float z);
    // The same with the type given.
    static Satellite* releaseOfType(int type, float x, float y, float z);

    Dock* getDock() const;
    bool isDocked() const { return dock.get() != nullptr; }
    // The ship of the player that owns the satellite, or null.
    PlayerObject* ownerShip();

    void rpc_local_spawnAt(float x, float y, float z);
    void rpc_local_setDock(Dock* newDock);
    void rpc_local_recoil(float offset, float rate);
    void rpc_local_setMotion(float x, float y, float z, float vx, float vy, float vz);
    void rpc_local_expire();

    static const RuntimeClassRecord classRecord;

    int32_t dockKind = 0;
    int32_t satelliteType = 0;
    ObjectPointer dock{this};
    InterpolatedVector dockGlide;
    InterpolatedValue recoilOffset;
    Vector3 velocity;
    double lifetime = FREE_LIFETIME;
    Renderable halo;

private:
    void tickFree(double time, double dt);
    void tickDocked(double time, double dt);
    void bounce();
    void faceScrollDirection();
};
