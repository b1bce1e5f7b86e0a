#pragma once
#include "engine/ObjectPointer.h"
#include "engine/Vector3.h"
#include "game/CollisionVolume.h"
#include "game/GameObject.h"

class GameController;
class PlayerObject;
class Skin;
class Sound;
class Texture;

// The base of every pickup: coins, food, gifts, keys and power-ups. The server
// tests it every frame against the ships' primary volumes; the first ship that
// touches it collects it, its points go to that ship's player, and it leaves.
// A pickup may be reserved for one player. The kinds add their motion, looks
// and rewards; the shared throw, fall and bounce rules live here.
class Collectible : public GameObject {
public:
    // Downward pull of the thrown kinds, in units per second squared.
    static constexpr float GRAVITY = -256.0f;
    // A floor bounce that leaves less upward speed than this lands the pickup.
    static constexpr float LANDING_SPEED = 50.0f;
    // Share of the bounding radius that reaches a ship.
    static constexpr float REACH_SCALE = 0.75f;
    static constexpr float TWO_PI = 6.2831855f;
    // Reaching this weapon power level pays the "Max power!" bonus.
    static constexpr int MAX_POWER_LEVEL = 20;

    Collectible();
    ~Collectible() override;
    const RuntimeClassRecord* getClass() const override;

    // The server's collection test, then the children.
    void tick(double time, double dt) override;
    // The game object, then collector (object reference).
    void netCopy(Packet* packet) override;

    // Pays the points to the collecting ship's player; the server removes the
    // pickup. Every kind runs this first.
    virtual void local_onCollected(CollisionVolume* by);
    void local_setCollector(PlayerInfo* player);

    void rpc_local_onCollected(CollisionVolume* by);
    void rpc_local_setCollector(PlayerInfo* player);

    // Position and velocity at once: the server's correction after a bounce.
    void applyMotion(const Vector3& at, const Vector3& newVelocity);

    // The player whose ship owns the volume, or null.
    static PlayerInfo* playerOf(CollisionVolume* by);
    // The ship that owns the volume, or null when it is no ship.
    static PlayerObject* shipOf(CollisionVolume* by);
    // The sheet, or null when the resources hold none of that name.
    static Texture* findSheet(const char* name);
    // Clients: the named sound at the pickup, its frequency raised by up to maxRaise.
    void playSound(const char* name, float maxRaise);
    // The named sound, or one picked from the named group; null for neither.
    static Sound* pickSound(const char* name);
    // A value in [0, 1) from this machine's own generator, for looks only.
    static float localFraction();
    // The running game's controller; fatal without one.
    static GameController& controller(const char* where);

    static const RuntimeClassRecord classRecord;

    ObjectPointer collector{this};
    Vector3 velocity;
    // Animation position 0..1, advanced on clients only.
    float animPhase = 0.0f;

protected:
    // Thrown kinds, every machine: a shared random direction, 100-300 units/s.
    void throwFrom(const Vector3& at);
    // Falling kinds, every machine: straight down at 50-100 units/s.
    void fallFrom(const Vector3& at);
    // Thrown kinds: gravity, then the move.
    void moveThrown(double dt);
    void moveStraight(double dt) { position = position + velocity * static_cast<float>(dt); }
    // Server: turns back at the side edges and bounces off the floor line,
    // halving the speed; true when the motion changed and the pickup stays.
    // A floor bounce too weak to rise again removes the pickup.
    bool bounce();
    // Thrown kinds, every machine: the move; on the server the bounce, whose
    // result goes to the clients through sendMotion.
    void tickThrown(double dt);
    // The kind's motion call with the current position and velocity.
    virtual void sendMotion() {}
    // Falling kinds, every machine: the move; on the server a pickup below
    // the view is gone.
    void tickFalling(double dt);

    // Clients: the animation phase and the frame of a sheet it shows.
    int advanceFrame(double dt, int frames);
    // The sheet's sub-image, or null for a missing sheet or index.
    static Skin* frameOf(Texture* sheet, int index);
    void showFrame(Texture* sheet, int index);
    // A value or type from the kind's table: true when known. An unknown one
    // is fatal on the server, whose own code made it; a client logs it and
    // leaves the pickup inert rather than end over a message.
    static bool checkKnown(bool bKnown, const char* function);
    // The ship's weapon type and power level; -1 and 0 without a weapon.
    static void weaponOf(PlayerObject* ship, int& type, int& level);
    // A power level that exactly reaches the top pays the bonus.
    static void checkMaxPower(PlayerInfo* player, int level);
    // Gone: no points, not drawn, and the server removes it.
    void makeInert();

private:
    void collect();
};
