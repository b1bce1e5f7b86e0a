#pragma once
#include "engine/NetRole.h"
#include "net/NetAddress.h"

// The client role: knocks on the server's address once a second until it is
// accepted, tells every object that the state is loaded after the first
// message, and quits when it loses the server or the player presses the
// emergency keys (Ctrl+Alt+X).
class Client : public NetRole {
public:
    static constexpr double CONNECT_INTERVAL = 1.0;
    // Added to the next connect time once accepted: no more knocking.
    static constexpr double CONNECTED_DELAY = 999999.0;

    Client(const std::string& applicationName, double applicationVersion, const std::string& playerName,
           int gameType, double tickPeriod);
    ~Client() override;

    // The connection must be set.
    void start(const NetAddress& server);
    void tick(double time, double dt) override;
    void onConnect(Node* node) override;
    void onDisconnect(Node* node) override;
    void processPacket(Packet* packet) override;
    void onMessage(const std::string& text) override {}

    NetAddress serverAddress;
    double nextConnectTime = 0.0;
    bool bFirstMessage = true;
};
