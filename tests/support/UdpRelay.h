#pragma once
#include "platform/UdpSocket.h"
#include <cstdint>
#include <random>
#include <vector>

// What the relay does to each datagram it passes on.
struct RelayLine {
    double loss = 0.0;
    double duplication = 0.0;
    // Chance that a datagram (each copy on its own) is held back, for a time
    // drawn between the two bounds, in seconds.
    double holdBack = 0.0;
    double holdMin = 0.0;
    double holdMax = 0.0;
    // The server's first datagrams lost whatever the draws say (the first is
    // its answer to the client's connect).
    int loseFirstFromServer = 0;
};

// A small UDP relay on 127.0.0.1 between one client and its server: the client
// is sent to the relay's port, and the relay passes every datagram on between
// them, losing, duplicating and holding some back on the engine clock as the
// line says. The draws come from a fixed seed, so a run that sees the same
// datagrams in the same order sees the same line.
class UdpRelay {
public:
    UdpRelay(uint32_t seed, const RelayLine& line);

    // The port the client is to send to; 0 when the socket could not be opened.
    uint16_t port() const { return ownPort; }
    // Where the datagrams that do not come from the server go.
    void setServer(uint32_t ip, uint16_t port);
    // Takes what has arrived and passes on what has come due.
    void pump();

    RelayLine line;
    int passed = 0;
    int lost = 0;
    int duplicated = 0;
    int heldBack = 0;
    int fromServer = 0;

private:
    struct Held {
        double due;
        uint64_t order;
        bool bToServer;
        std::vector<uint8_t> bytes;
    };
    void take(const uint8_t* data, int length, bool bToServer);
    double chance() { return std::uniform_real_distribution<double>(0.0, 1.0)(random); }

    UdpSocket socket;
    uint16_t ownPort = 0;
    uint32_t serverIp = 0;
    uint16_t serverPort = 0;
    uint32_t clientIp = 0;
    uint16_t clientPort = 0;
    std::mt19937 random;
    std::vector<Held> held;
    uint64_t nextOrder = 0;
};
