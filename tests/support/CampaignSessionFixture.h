#pragma once
#include "support/GameSessionFixture.h"
#include <functional>

class ClientRole;
class GameController;
class PlayerInfo;
class ServerRole;

// A one-player session of the game's roles, server and client in this
// process, past the first planet's story pages, with a fixed frame time and
// a player who has lives to spare.
class CampaignSessionFixture : public GameSessionFixture {
protected:
    static constexpr double FRAME = 1.0 / 64.0;
    static constexpr int SPARE_LIVES = 99;

    void SetUp() override;
    void frame();
    // Frames until the condition holds or that many have passed; whether it holds.
    bool runUntil(const std::function<bool()>& done, int maxFrames);
    // The body runs as the server's own code.
    void onServer(const std::function<void()>& body);
    // The flow from the title of that wave until its enemies are built (or,
    // for a wave with none, until it is over).
    void startWave(int index);
    // Every enemy in the play field takes that much, through the server.
    void damageAllEnemies(int amount);

    ServerRole* server = nullptr;
    ClientRole* client = nullptr;
    GameController* gc = nullptr;
    GameController* seen = nullptr;
    PlayerInfo* player = nullptr;
};
