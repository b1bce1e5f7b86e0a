#pragma once
#include "net/NetHost.h"
#include <cstdint>
#include <string>
#include <vector>

// A bare host for transport tests: it keeps the bytes of every message it
// processes, the texts of refusals, and its connects and disconnects.
class MessageHost : public NetHost {
public:
    MessageHost(bool bServer, NetConnection* connection, const std::string& playerName = "Pilot",
                const std::string& applicationName = "KRT", double version = 4.0);

    void processPacket(Packet* packet) override;
    void onMessage(const std::string& text) override { messages.push_back(text); }
    void onConnect(Node* node) override { ++connects; }
    void onDisconnect(Node* node) override { ++disconnects; }

    // The message's bytes as one message to every node.
    void sendBytes(const std::vector<uint8_t>& bytes);

    std::vector<std::vector<uint8_t>> received;
    std::vector<std::string> messages;
    int connects = 0;
    int disconnects = 0;
};

// Makes a server and a client host on the two connections and runs the
// handshake (the client's CONNECT, the server's ACCEPT) through service.
void connectHosts(MessageHost& server, MessageHost& client);
