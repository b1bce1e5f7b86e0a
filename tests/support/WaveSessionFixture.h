#pragma once
#include "engine/Qel.h"
#include "engine/ServerScope.h"
#include "game/ClientRole.h"
#include "game/ServerRole.h"
#include "net/QelNetwork.h"
#include "support/GameSessionFixture.h"
#include <string>

class GameController;
class NetRole;
class PlayerInfo;
class QelBase;

// What a wave has built on one machine.
struct WaveCensus {
    int vorlens = 0;
    int chicks = 0;
    int anchors = 0;
    int limited = 0;
    int timed = 0;
    int tracks = 0;
    int shells = 0;
    bool operator==(const WaveCensus&) const = default;
};

WaveCensus censusOf(const NetRole& role);
std::string describe(const WaveCensus& c);

// A one-player session of the game's roles, server and client in this
// process, past the story pages, ready to be taken straight to a campaign
// wave with a fixed frame time.
class WaveSessionFixture : public GameSessionFixture {
protected:
    static constexpr double FRAME = 1.0 / 64.0;
    static constexpr int SPARE_LIVES = 50;
    static constexpr int MAX_FRAMES = 64 * 240;
    static constexpr int HIT_EVERY = 8;
    static constexpr int HIT = 100;

    void SetUp() override;
    void frame();
    // Runs the body as the server's own code.
    template <class Body> void onServer(Body body)
    {
        qel->pQelNetwork->THEROLE = server;
        {
            ServerScope scope;
            body();
        }
        qel->pQelNetwork->THEROLE = nullptr;
    }
    // The flow from the title of that wave until its enemies are built.
    void startWave(int index);
    // Every enemy in play (released from its group) takes a heavy hit.
    void hitAll(QelBase* layer);
    // Hits everything in play every few frames until the wave index moves on;
    // the frames it took.
    int soakUntilNextWave(int index);

    ServerRole* server = nullptr;
    ClientRole* client = nullptr;
    GameController* gc = nullptr;
    GameController* seen = nullptr;
    PlayerInfo* player = nullptr;
};
