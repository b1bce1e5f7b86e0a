#pragma once
#include "net/Server.h"

// The game's server role: creates the game's root object, and keeps the
// session manager's master-server registration up to date as players come and
// go. Players see a client role's tree; the server draws its own only for a
// developer holding F3.
class ServerRole : public Server {
public:
    static constexpr float DEBUG_TEXT_X = -390.0f;
    static constexpr float DEBUG_TEXT_Y = 280.0f;

    ServerRole(const std::string& applicationName, double version, const std::string& playerName, int gameType,
               int maxConnections);

    // The network tick period of both game roles: every frame in the local
    // game types, twenty times a second otherwise.
    static double tickPeriodFor(int gameType);

    RootObject* createRootObject() override;
    void onConnect(Node* node) override;
    void onDisconnect(Node* node) override;
    void onMessage(const std::string& text) override;
    void serviceInPacket(Packet* datagram) override;
    void render() override;
};
