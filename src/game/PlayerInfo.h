#pragma once
#include "app/ProtectedInt.h"
#include "engine/ObjectPointer.h"
#include "engine/QelBase.h"
#include "engine/UColor.h"
#include "engine/Vector3.h"
#include <cstdint>
#include <deque>
#include <string>

class SavePacket;

// The replicated record of one player: the owning peer, name and player id
// (which selects the colour), the ship, and the counters of the score board.
// Every change is a local_ call, so every machine holds the same values.
class PlayerInfo : public QelBase {
public:
    static constexpr int NAME_LENGTH = 32;
    static constexpr int CHAT_LENGTH = 40;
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
    // Keyboard movement: the speed limit in play-field units per second, and
    // the acceleration at the lowest sensitivity and its rise per step (0-4).
    static constexpr float MAX_KEYBOARD_SPEED = 512.0f;
    static constexpr float BASE_ACCELERATION = 2048.0f;
    static constexpr float SENSITIVITY_ACCELERATION = 8192.0f;
    static constexpr int MAX_SENSITIVITY = 4;
    // History records older than the round trip by this much are dropped.
    static constexpr double HISTORY_KEPT = 1.0;
    // Pointers go to every machine every this many network ticks, round-trip times every PING_TICKS.
    static constexpr int POINTER_TICKS = 10;
    static constexpr int PING_TICKS = 20;
    // The controls a player holds, in the order of the settings' bindings
    // after the four directions.
    enum Control { CONTROL_FIRE, CONTROL_SATELLITE, CONTROL_MISSILE, CONTROLS };
    enum Direction { BINDING_LEFT, BINDING_RIGHT, BINDING_UP, BINDING_DOWN, BINDING_FIRE };

    // One control as the server last heard it.
    struct ControlState {
        bool bHeld = false;
        bool bPressed = false;
        bool bReleased = false;
        bool bPreviouslyHeld = false;
    };
    // What the owning client sent at one time.
    struct SentInput {
        double time;
        Vector3 movement;
    };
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

    PlayerInfo();
    ~PlayerInfo() override;
    const RuntimeClassRecord* getClass() const override;

    // The children, then on the server the end of an idle kill chain and the
    // frame's input; on the owning client the controls are read and sent.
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
    // The bonus label's left and right texts.
    static std::string bonusCaption(int type, int value);
    static std::string bonusValueText(int type, int value, int points);
    // The owning client's controls, once per network tick: the pointer, the
    // movement since the last message, the three controls, a newly pressed key
    // with its character, and whether nothing moved.
    void server_setInput(const Vector3& pointer, const Vector3& movement, bool bFire, bool bSatellite, bool bMissile,
                         int key, uint8_t character, bool bUnchanged);
    void local_setPointer(const Vector3& pointer);
    // The part of the local player's movement that the server has not applied yet.
    Vector3 getPointerDelta() const { return localMovement - delayedMovement; }
    // The keyboard's acceleration at a sensitivity of the settings (0-4).
    static float keyboardAcceleration(int sensitivity);
    // One frame of keyboard movement: the keys held accelerate, friction at half
    // the acceleration slows, and the speed stays within the limit.
    static float integrateAxis(float velocity, bool bNegative, bool bPositive, float acceleration, double dt);

    // On the server: the player's line goes to every client as a system
    // message with a beep.
    void local_sendChatMessage(const std::string& text);
    // A call that a client may send runs for this record only when the record
    // belongs to the peer that sent it (or the server itself runs it).
    bool isSentByOwner(const char* function) const;

    void rpc_local_construct(uint32_t newPeerId, int newPlayerID, const std::string& newName);
    void rpc_local_setPeer(uint32_t newPeerId, const std::string& newName);
    void rpc_local_addScore(int amount);
    void rpc_local_setLives(int value);
    void rpc_local_setFood(int value);
    void rpc_local_setMissiles(int value);
    void rpc_local_setScoreThresholds(int next, int interval);
    void rpc_local_giveBonus(int type, int value);
    void rpc_local_setPing(float seconds);
    void rpc_local_sendChatMessage(const std::string& text);
    void rpc_server_setInput(const Vector3& pointer, const Vector3& movement, bool bFire, bool bSatellite,
                             bool bMissile, int key, uint8_t character, bool bUnchanged);
    void rpc_local_setPointer(const Vector3& pointer);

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
    // Set when a page closes: the next tick discards the frame's input, so
    // that the key that closed the page asks for nothing new.
    bool bInputLatch = false;
    // Server side: the controls as the last messages reported them.
    Vector3 inputMovement;
    bool bInputUnchanged = false;
    ControlState controls[CONTROLS];
    int32_t inputKey = 0;
    uint8_t inputChar = 0;
    Vector3 pointerPosition;
    int32_t inputFrame = -1;
    // Owning client side: the movement and what was sent of it.
    Vector3 delayedMovement;
    Vector3 previousDelayedMovement;
    Vector3 delayedMovementStep;
    float delayedVelocity[2] = {};
    std::deque<SentInput> inputHistory;
    Vector3 localMovement;
    Vector3 sentMovement;
    Vector3 keyboardVelocity;
    bool pending[CONTROLS] = {};
    int32_t pendingKey = 0;
    uint8_t pendingChar = 0;
    float maxKeyboardSpeed = MAX_KEYBOARD_SPEED;
    double lastKillTime = 0.0;
    int32_t killChain = 0;
    // Set while local_addScore hands out the extra lives a score has earned.
    bool bAwardingLives = false;

private:
    void tickServerInput();
    void tickKillChain();
    // The owning client: the keys, mouse and controller, the delayed movement
    // for prediction, and the message on a network tick.
    void tickLocalInput(double dt);
    void sampleControls(double dt);
    void updateDelayedMovement(double dt);
    void sendInput();
    void createShip();
};
