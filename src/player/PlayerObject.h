#pragma once
#include "engine/PartHolder.h"
#include "game/GameObject.h"
#include "player/SpaceshipModel.h"
#include "player/SpeechBubble.h"
#include "render/InterpolatedValue.h"
#include "render/InterpolatedVector.h"
#include <memory>
#include <string>
#include <vector>

class Dock;
class MissileLauncher;
class SavePacket;
class Weapon;

// A player's spaceship. It flies inside the ship rectangle at the bottom of
// the play field, steered by its player's input (predicted on the owning
// client, corrected by the server), carries the weapon and the missile
// launcher, keeps the weapon energy that makes it overheat, dies from any hit
// while vulnerable, crashes into enemies, and respawns with a fly-in under a
// spawn shield while lives remain.
class PlayerObject : public GameObject {
public:
    enum State {
        STATE_CONSTRUCTED,
        STATE_RESET,
        STATE_ENTERING,
        STATE_PLAYING,
        STATE_DESTROYED,
        STATE_OUT_OF_LIVES,
    };
    static constexpr float ENERGY_REFILL_RATE = 0.35f;
    static constexpr float VOLUME_RADIUS = 18.0f;
    static constexpr int CRASH_DAMAGE = 5000;
    static constexpr int CRASH_KIND = 1;
    static constexpr double SHIELD_TIME = 3.0;
    // The controller's state while a wave runs.
    static constexpr int CONTROLLER_WAVE_RUNNING = 7;
    // How much longer the engine flame grows in full hyperspace.
    static constexpr float HYPERSPACE_THRUST = 7.0f;

    PlayerObject();
    ~PlayerObject() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // Only while entering or playing.
    void render() override;
    // The GameObject part, the state, the owned parts, basePosition, the
    // energy, its refill rate and the overheat.
    void netCopy(Packet* packet) override;
    void netPostReplicate() override;
    // Any damage destroys a vulnerable, playing ship; returns what it took.
    int damage(GameObject* attacker, int amount, int damageKinds, float x, float y, float z,
               CollisionVolume* hitVolume) override;
    void local_onStateChange() override;
    void local_onCrash(CollisionVolume* own, CollisionVolume* other) override;

    // The ship's record in a saved game, written and read alike: its index,
    // the weapon type and power level, then each dock's record. A type or
    // level that no weapon has makes the packet fail, so that the saved game
    // is discarded.
    virtual void serializeSavegame(bool bPlanetSave, SavePacket& packet);
    virtual void client_say(int textId, const std::string& text, double duration);
    virtual void local_construct(PlayerInfo* owner);
    virtual void local_correctPosition(float x, float y, float z, bool bIdle);

    void local_setWeapon(int type, int level);
    void local_setEnergy(float value) { energy = value < 0.0f ? 0.0f : value; }
    void local_setEnergyRefillRate(float rate) { energyRefillRate = rate; }
    void local_setOverheated(bool bValue);
    void local_setPosition(float x, float y, float z);
    void local_recoil(float offset, float rate);

    // In the playing state, and when asked not overheated.
    bool isPlaying(bool bAlsoNotOverheated) const;
    // Any dock holds a satellite.
    bool hasDockedSatellite() const;
    // The docks in the order they were made.
    std::vector<Dock*> getDocks() const;
    // An attachment shields the ship.
    bool isShielded() const;
    CollisionVolume* getPrimaryVolume() const;
    // 0 right, 1 up, 2 left, 3 down.
    int getHeadingQuadrant() const;
    void clampToPlayfield();
    // The owner's controls as the server last heard them.
    bool isFireHeld() const;
    bool isFirePressed() const;
    bool isMissilePressed() const;
    // The power level a destroyed ship keeps.
    static int levelAfterDeath(int level);

    void rpc_local_construct(PlayerInfo* owner);
    void rpc_local_setWeapon(int type, int level);
    void rpc_local_setEnergy(float value);
    void rpc_local_setOverheated(bool bValue);
    void rpc_local_setPosition(float x, float y, float z);
    void rpc_local_recoil(float offset, float rate);
    void rpc_local_correctPosition(float x, float y, float z, bool bIdle);
    void rpc_client_say(int textId, const std::string& text, double duration);

    static const RuntimeClassRecord classRecord;

    float energy = 1.0f;
    float energyRefillRate = ENERGY_REFILL_RATE;
    bool bOverheated = false;
    Weapon* weapon = nullptr;
    Vector3 basePosition;
    // The looks, made on clients only.
    std::unique_ptr<SpaceshipModel> model;
    MissileLauncher* missileLauncher = nullptr;
    QelBase* attachments = nullptr;
    QelBase* docks = nullptr;
    // Holds the weapon, launcher and both containers, so that a role letting
    // its objects go leaves them to the ship; the ship ticks and draws them.
    PartHolder parts;
    Renderable predictorMarker;
    float tilt = 0.0f;
    InterpolatedVector remotePosition;
    InterpolatedValue recoilOffset;
    std::unique_ptr<SpeechBubble> speechBubble;

private:
    // The owner's local movement as the last client tick saw it.
    Vector3 lastLocalMovement;

    PlayerInfo* owner() const;
    // The controller's scroll angle: the direction the ship faces.
    float scrollAngle() const;
    void placeAlongHeading();
    void serverTick();
    void clientTick(double dt);
    void tickTilt(const Vector3& movement, double dt);
    void tickThrust();
    void setVolumesEnabled(bool bEnabled);
    void enterPlayfield();
    void onDestroyed();
    void makeDocks(PlayerInfo* owner);
    // Lights the docks a free satellite could dock at; the server docks it
    // once it is inside the nearest one.
    void updateDocking();
    void ejectSatellites();
    void serializeDocks(bool bPlanetSave, SavePacket& packet);
    void explode();
    void destroyOwned(QelBase*& part);
    // A part named by a copy into its place; false when it cannot be this ship's.
    template <class Part> bool takePart(Part*& place, Part* named, const RuntimeClassRecord* kind);
    void makeLooks();
    // Registers a new part and keeps it with the ship.
    void adopt(QelBase* part);
};
