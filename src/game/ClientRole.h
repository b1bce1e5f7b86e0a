#pragma once
#include "net/Client.h"
#include <memory>

class Context;
class MessageViewer;

// The game's client role: its connection notices and system messages go to a
// small message list at the bottom right, kept hidden so that they reach only
// the log; it draws the player's view of the replicated tree.
class ClientRole : public Client {
public:
    static constexpr float DEBUG_TEXT_X = 0.0f;
    static constexpr float DEBUG_TEXT_Y = 280.0f;
    static constexpr int MESSAGE_LINES = 4;
    static constexpr int MESSAGE_ALIGNMENT = 40;
    static constexpr double MESSAGE_FADE_TIME = 4.0;

    ClientRole(const std::string& applicationName, double version, const std::string& playerName, int gameType);
    ~ClientRole() override;

    void tick(double time, double dt) override;
    void render() override;
    void onConnect(Node* node) override;
    void onDisconnect(Node* node) override;
    void onMessage(const std::string& text) override;
    void serviceInPacket(Packet* datagram) override;

    MessageViewer* messageViewer = nullptr;
    float debugTextPosition[3] = {DEBUG_TEXT_X, DEBUG_TEXT_Y, 0.0f};
    std::unique_ptr<Context> messageLayer;
};
