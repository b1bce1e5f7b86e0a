#pragma once
#include "enemies/LootTable.h"
#include "engine/ObjectPointer.h"
#include "engine/PartHolder.h"
#include "engine/Vector3.h"
#include "game/GameObject.h"
#include <cstdint>
#include <functional>

class GameController;
class MotionSequencer;

// The base of every hostile object: hit points and the damage intake by kind,
// difficulty and player count, death that pays the killer and drops loot, a
// periodic fire timer with bursts, and the flags by which the wave knows it
// is over. Random decisions (fire pauses, loot) are the server's; the damage
// arithmetic is deterministic and runs on every machine that runs the hit.
class Enemy : public GameObject {
public:
    // Where an enemy waits until something moves it: below the play field.
    static constexpr float PARKED_Y = -2048.0f;
    static constexpr float RESISTED_FACTOR = 0.85f;
    static constexpr float WEAK_FACTOR = 1.25f;
    // A non-essential enemy leaves this long after the last essential one.
    static constexpr double LEAVE_DELAY = 2.0;

    Enemy();
    // The sequencer and the held pickups end on this machine with the enemy.
    ~Enemy() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The game object; in the debug view also the path ahead.
    void render() override;
    // The game object, then group, the essential flags, the drop container
    // and the sequencer, the hit points and the key glow. A client that joins
    // late takes the container and the sequencer it is told of as its own.
    void netCopy(Packet* packet) override;
    // The volumes join the enemy-side list that the players' bullets test.
    void netPostReplicate() override;
    int damage(GameObject* attacker, int amount, int damageKinds, float x, float y, float z,
               CollisionVolume* hitVolume) override;
    MotionSequencer* getMotionSequencer() override { return motionSequencer; }

    // Set-up after creation, on every machine: the motion sequencer, the drop
    // container and the spawn count.
    virtual void local_construct();
    virtual void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) {}
    virtual void local_onHitNoDamage(GameObject* attacker, Vector3 at) {}
    // Death: the server drops the loot and removes the enemy; every machine
    // pays the killer's player.
    virtual void local_destroy(GameObject* killer);
    // The enemy leaves because no essential enemy is left.
    virtual void local_onWaveCleared() {}
    // One shot from the position.
    virtual void local_fire(Vector3 at, int kind) {}
    // A shot asked for by the motion: sent as the fire call from the server.
    void fireShot(const Vector3& at, int shotType) override;
    // Server only: releases the loot while on screen.
    virtual void dropLoot();

    void local_setHitPoints(int value, int statAmount);
    void local_setNonEssential();
    void local_addLoot(QelBase* pickup);
    // Makes the enemy a key carrier: a glow of glowSize x scale follows it.
    void local_attachKeyGlow();

    void rpc_local_construct();
    void rpc_local_setHitPoints(int value, int statAmount);
    void rpc_local_setNonEssential();
    void rpc_local_onHit(GameObject* attacker, Vector3 at, bool bKilled);
    void rpc_local_onHitNoDamage(GameObject* attacker, Vector3 at);
    void rpc_local_destroy(GameObject* killer);
    void rpc_local_onWaveCleared();
    void rpc_local_fire(Vector3 at, int kind);
    void rpc_local_addLoot(QelBase* pickup);
    void rpc_local_attachKeyGlow();

    void setLoot(int kind, float probability, int count)
    {
        LootTable::set(lootProbability, lootCount, kind, probability, count);
    }
    // base + perPlanet x the planet index.
    static int scaleByPlanet(int base, int perPlanet);
    // A shot of that class from the enemy side: registered in the running
    // role, launched with the arguments and added as addEnemyShot adds it.
    template <class T, class... Args> static T* launchEnemyShot(Args... args)
    {
        T* shot = new T;
        registerEnemyShot(shot);
        shot->rpc_local_launch(args...);
        addEnemyShot(shot);
        return shot;
    }
    static void registerEnemyShot(GameObject* shot);
    // A launched shot is replicated, loaded and put in the controller's
    // enemy-bullet layer, or destroyed when there is none.
    static void addEnemyShot(GameObject* shot);
    // Server only: rolls the loot table into pickups in the drop container.
    void generateLoot();
    // A weapon type 0-9 of those the planet and the unlockables offer; from the
    // shared generator when bShared (replicated code only), else from rand15.
    static int pickRandomWeaponType(bool bShared);
    // A satellite type 0-3 by the planet and the unlockables, drawn alike.
    static int pickRandomSatelliteType(bool bShared);

    // The server's generator of fire pauses and loot: the program's 15-bit one.
    static std::function<int()> rand15;
    // Makes the pickup of a loot drop at the position, or null when its class
    // is not available; the collectibles set it.
    static std::function<QelBase*(const LootTable::Drop&, Vector3)> makePickup;

    static const RuntimeClassRecord classRecord;

    ObjectPointer group{this};
    bool bCounted = true;
    bool bKeyCarrierCandidate = false;
    float glowSize = 0.0f;
    bool bEssential = true;
    bool bNonEssential = false;
    int32_t hitPoints = 0;
    int32_t maxDamagePerHit = -1;
    double fireIntervalMin = 0.0;
    double fireIntervalMax = 0.0;
    double firstFireDelay = 0.0;
    int32_t shotsPerBurst = 1;
    double burstInterval = 0.0;
    int32_t fireKind = 0;
    // The chance and the pickup count of each loot kind; read on the server only.
    float lootProbability[LootTable::KINDS] = {};
    int32_t lootCount[LootTable::KINDS] = {};
    // The sequencer that moves the enemy, made by local_construct and held in
    // ownedParts, out of the object tree.
    MotionSequencer* motionSequencer = nullptr;
    double nextFireTime = 0.0;
    int32_t burstShotCount = 0;
    // The pickups the enemy will drop, out of the tree so that they neither
    // tick nor can be collected; registered, so that a client that joins
    // late gets it with its pickups. Held in ownedParts, owned by the enemy.
    QelBase* dropContainer = nullptr;
    // Holds the sequencer and the drop container: outside data can neither
    // move them elsewhere nor delete one alone.
    PartHolder ownedParts;
    // The glow of a key carrier, while it lives.
    ObjectPointer keyGlow{this};

protected:
    // A volume at the offset in the enemy's frame, made alike on every
    // machine by a replicated construct call.
    CollisionVolume* addVolume(float x, float y, float radius);
    // Takes the sequencer's pose once it has a segment to play; until then
    // the enemy stays where it is (parked below the play field).
    virtual void followMotion();
    bool hasMotion() const;
    // The enemy has its sequencer to move by. A message may reach one before
    // its construct call, or a copy, gave it one: the call that would move it
    // is then refused (as the caller named) and false returned.
    bool canMove(const char* caller);

private:
    // Takes the part a copy names into an empty place: only a new object of
    // the kind that nothing holds yet. The part in place stays, whatever a
    // copy says; false when the copy names another.
    template <class Part> bool takePart(Part*& place, Part* named, const RuntimeClassRecord* kind);
    void tickMotion(double time, double dt);
    double randomFirePause() const;
    void tickFire(double time);
    // Server: a candidate without a glow may become a key carrier.
    void tickKeyCarrier(GameController& gc);
    void followGlow();
};
