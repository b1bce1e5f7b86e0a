#pragma once
#include "game/ClientRole.h"
#include "game/ServerRole.h"
#include "support/GameSessionFixture.h"
#include "support/WaveCensus.h"
#include <functional>

class BasicLink;
class GameController;
class GameObject;
class PlayerInfo;
class QelBase;

// A one-player session of the game's roles, server and client in this
// process, with the story pages closed, ready to be taken straight to any
// campaign wave.
class WaveSessionFixture : public GameSessionFixture {
protected:
    static constexpr double FRAME = 1.0 / 64.0;
    static constexpr int SPARE_LIVES = 99;
    static constexpr int HIT = 100;
    static constexpr int MAX_FRAMES = 64 * 240;
    static constexpr int HIT_EVERY = 8;

    void SetUp() override;
    void frame();
    // The roles the session is made with; a test may put its own between.
    virtual SessionRoleFactory& sessionRoles() { return roles; }
    // Runs at the start of every frame, before the roles tick.
    virtual void beforeFrame() {}
    // Runs the body as the server, the way the server's own calls run.
    template <class Body> void onServer(Body body)
    {
        enterServer();
        body();
        leaveServer();
    }
    // Frames until the condition holds or that many have passed; whether it holds.
    bool runUntil(const std::function<bool()>& done, int maxFrames);
    // The flow from the title of that wave until its enemies are built (or
    // until it has ended, for a wave with nothing to fight).
    void startWave(int index);
    // What the wave has built on the server, expected the same on the client.
    WaveCensus censusAlikeOnBothMachines() const;
    // The server damages every enemy, as a blast does; the kills count for
    // the attacker's player, if any.
    void damageAllEnemies(int amount, GameObject* attacker = nullptr);
    // Every enemy in play (released from its group) takes a heavy hit on the
    // server alone: the hit points it takes do not reach the client, only
    // the hit and the death calls do.
    void hitAll(QelBase* layer, GameObject* attacker = nullptr);
    // Every enemy in play that can be hit takes a heavy hit on its first
    // volume through the volume's replicated call, as a shot's hit runs on
    // every machine; enemies without a volume are left alone.
    void shootAll(QelBase* layer, GameObject* attacker);
    // Hits everything in play every few frames until the wave index moves
    // on or the time runs out; the frames it took.
    int soak(int wave, int maxFrames, int hitEvery);
    // The soak of a wave that must end: the game goes on to the next wave on
    // both machines within MAX_FRAMES; the frames it took.
    int soakUntilTheWaveEnds(int wave);

    // Set before SetUp: server and client talk over real loopback sockets
    // instead of the emulated local connection.
    bool bLoopbackSockets = false;
    // Set before SetUp: the client records the session from its first
    // message to the recording path, as the debug setting asks.
    bool bRecordSession = false;
    // Set before SetUp: the session continues the saved game that the end of
    // the planet before this one (0-based) leaves, as a continued mission
    // does; 0 starts a new campaign.
    int firstPlanet = 0;
    ServerRole* server = nullptr;
    ClientRole* client = nullptr;
    GameController* gc = nullptr;
    GameController* seen = nullptr;
    PlayerInfo* player = nullptr;

private:
    // A one-player session of the current profile, its story pages closed.
    void startSession();
    void enterServer();
    void leaveServer();
    struct ScopeHolder;
    std::shared_ptr<ScopeHolder> scope;
};
