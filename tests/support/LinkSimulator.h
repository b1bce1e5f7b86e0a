#pragma once
#include "net/NetConnection.h"
#include <cstdint>
#include <random>
#include <vector>

class SimulatedConnection;

// What the simulated line does to each datagram.
struct LinkSettings {
    double latency = 0.0;
    // Up to this much more, drawn per datagram.
    double jitter = 0.0;
    double loss = 0.0;
    double duplication = 0.0;
    // Chance that a datagram is held back a further reorderDelay.
    double reordering = 0.0;
    double reorderDelay = 0.05;
};

// A seeded line between the connections of a test, on the engine clock: every
// datagram they send is held back by latency and jitter, lost, duplicated or
// reordered, and handed to the real path (the emulated queue or a loopback
// socket) when its time comes. The same seed gives the same line.
class LinkSimulator {
public:
    explicit LinkSimulator(uint32_t seed, const LinkSettings& settings = {});

    // Hands on every held datagram whose time has come.
    void pump();
    int countHeld() const { return static_cast<int>(held.size()); }

    LinkSettings settings;
    int sent = 0;
    int lost = 0;
    int duplicated = 0;
    int reordered = 0;
    int delivered = 0;

private:
    friend class SimulatedConnection;
    struct Held {
        double due;
        uint64_t order;
        SimulatedConnection* from;
        NetAddress to;
        std::vector<uint8_t> bytes;
    };
    void hold(SimulatedConnection* from, const uint8_t* data, int length, const NetAddress& to);
    void forget(SimulatedConnection* from);
    double chance() { return std::uniform_real_distribution<double>(0.0, 1.0)(random); }

    std::mt19937 random;
    std::vector<Held> held;
    uint64_t nextOrder = 0;
};

// A connection whose datagrams travel over a LinkSimulator.
class SimulatedConnection : public NetConnection {
public:
    SimulatedConnection(const NetAddress& local, LinkSimulator& link);
    ~SimulatedConnection() override;

protected:
    int transmit(const uint8_t* data, int length, const NetAddress& to) override;
    UdpSocket::Receive fetch(uint8_t* buffer, int capacity, int& length, NetAddress& from, int& error) override;

private:
    friend class LinkSimulator;
    LinkSimulator& link;
};
