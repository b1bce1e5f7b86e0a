#pragma once
#include "app/ProtectedInt.h"
#include "engine/ObjectPointer.h"
#include "engine/QelBase.h"
#include "engine/UColor.h"
#include "engine/Vector3.h"
#include <cstdint>
#include <string>

class SavePacket;

// The replicated record of one player: the owning peer, name and player id
// (which selects the colour), the ship, and the counters of the score board.
// Every change is a local_ call, so every machine holds the same values.
class PlayerInfo : public QelBase {
public:
    static constexpr int NAME_LENGTH = 32;
    static constexpr int MAX_MISSILES = 99;
    static constexpr int FOOD_PER_MISSILE = 50;
    static constexpr int START_LIVES = 5;
    static constexpr int BONUS_TYPES = 14;
    // Kills closer together than this make a chain.
    static constexpr double KILL_CHAIN_GAP = 1.0;
    // Chains longer than this pay the multi-kill bonus.
    static constexpr int MULTIKILL_CHAIN = 3;
    // A wave's first kill sooner than this after its start pays the early bonus.
    static constexpr double EARLY_KILL_TIME = 5.0;
    enum Bonus {
        BONUS_PECKINGORDER,
        BONUS_EXTRALIFE,
        BONUS_EXTRAMISSILE,
        BONUS_MAXPOWER,
        BONUS_WEAPON,
        BONUS_FIREPOWER,
        BONUS_MULTIKILL,
        BONUS_CHARITY,
        BONUS_SUPERSIZE,
        BONUS_CLEANSWEEP,
        BONUS_EARLYBIRD,
        BONUS_MEDALS,
        BONUS_KEY,
        BONUS_SATELLITE,
    };

    // The controls a player holds.
    enum Control { CONTROL_FIRE, CONTROL_SATELLITE, CONTROL_MISSILE, CONTROLS };
    // One control as the server last heard it.
    struct ControlState {
        bool bHeld = false;
        bool bPressed = false;
        bool bReleased = false;
        bool bPreviouslyHeld = false;
    };

    PlayerInfo();
    ~PlayerInfo() override;
    const RuntimeClassRecord* getClass() const override;

    // The children, then on the server the end of an idle kill chain.
    void tick(double time, double dt) override;
    // The children, peer id, ship, name, player id, whether out, and the six counters.
    void netCopy(Packet* packet) override;

    // The record's part of a saved game, for writing and reading alike: the
    // wave save (kind 0) holds score, lives, food and the extra-life schedule,
    // both kinds the missiles.
    virtual void serializeSavegame(int kind, SavePacket* packet);
    virtual void local_construct(uint32_t newPeerId, int newPlayerID, const std::string& newName);

    void local_setPeer(uint32_t newPeerId, const std::string& newName);
    // This record belongs to the current role's own peer.
    bool isLocal() const;
    // The part of the local player's movement that the server has not applied yet.
    Vector3 getPointerDelta() const { return localMovement - delayedMovement; }
    // The colour of the player id; fatal for an id above 3.
    UColor playerID2color() const;
    void local_addScore(int amount);
    void local_setLives(int value);
    void local_setFood(int value);
    void local_setMissiles(int value);
    void local_setScoreThresholds(int next, int interval);
    void local_giveBonus(int type, int value);
    void local_setPing(float seconds);
    // The record's player killed an enemy; run on every machine.
    void onEnemyKilled();
    // The score of the extra life after the one at threshold; it saturates at
    // the top of the range.
    static int nextExtraLifeAfter(int threshold, int interval);
    // The points a bonus pays.
    int bonusPoints(int type, int value) const;

    void rpc_local_construct(uint32_t newPeerId, int newPlayerID, const std::string& newName);
    void rpc_local_setPeer(uint32_t newPeerId, const std::string& newName);
    void rpc_local_addScore(int amount);
    void rpc_local_setLives(int value);
    void rpc_local_setFood(int value);
    void rpc_local_setMissiles(int value);
    void rpc_local_setScoreThresholds(int next, int interval);
    void rpc_local_giveBonus(int type, int value);
    void rpc_local_setPing(float seconds);

    static const RuntimeClassRecord classRecord;

    uint32_t peerId = 0;
    ObjectPointer ship{this};
    std::string name;
    int32_t playerID = 0;
    ProtectedInt score;
    ProtectedInt lives;
    ProtectedInt food;
    ProtectedInt missiles;
    ProtectedInt nextExtraLifeScore;
    ProtectedInt extraLifeInterval;
    int32_t pendingDamage = 0;
    float ping = 0.0f;
    bool bOut = false;
    // Server side: the controls as the last messages reported them.
    Vector3 inputMovement;
    bool bInputUnchanged = false;
    ControlState controls[CONTROLS];
    // Owning client side: the movement and what the server has applied of it.
    Vector3 delayedMovement;
    float delayedVelocity[2] = {};
    Vector3 localMovement;
    double lastKillTime = 0.0;
    int32_t killChain = 0;

private:
    void createShip();
};
