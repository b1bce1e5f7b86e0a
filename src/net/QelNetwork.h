#pragma once
#include "engine/RuntimeClassRecord.h"
#include "net/NetAddress.h"
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class HttpRequest;
class NetRole;

// The network service: the configuration switch that keeps local sessions
// inside the process, the current role, and the queue through which emulated
// local connections exchange datagrams without touching a socket.
class QelNetwork {
public:
    // A datagram nobody takes within this many seconds expires unread.
    static constexpr double EMULATED_LIFETIME = 1.0;

    // What an emulated receive found.
    enum class Take { Datagram, Nothing, TooLarge };

    QelNetwork();
    virtual ~QelNetwork();
    virtual const RuntimeClassRecord* getClass() const;

    // The name of a socket error code ("EADDRINUSE"); an unknown code is logged
    // and gives an empty text.
    static std::string getSocketErrorString(int code);
    // The engine clock that stamps datagrams and times the protocol.
    static double now();

    // The port the next emulated connection gets.
    uint16_t takeEmulatedPort() { return nextEmulatedPort++; }
    // Copies the bytes into a new queued datagram stamped with the engine clock.
    void queueEmulatedPacket(const uint8_t* bytes, int count, const NetAddress& from, const NetAddress& to);
    // Expires old datagrams, then takes the oldest one addressed to own. One
    // larger than the capacity is discarded and reported, never copied.
    Take takeEmulatedPacket(uint8_t* buffer, int capacity, int& count, const NetAddress& own, NetAddress& source);
    // Drops every datagram queued for the address.
    void flushEmulatedPackets(const NetAddress& address);
    int getEmulatedQueueLength() const { return emulatedCount; }

    // Keeps a started request that nobody polls until it has finished: its
    // outcome is logged then, and the service's end cancels and joins one
    // still running. Finished ones are let go at the next call.
    void keepUntilFinished(std::unique_ptr<HttpRequest> request);
    int countKeptRequests() const { return static_cast<int>(keptRequests.size()); }

    static const RuntimeClassRecord classRecord;

    bool bEmulateLocalhost = true;
    // The role being ticked, rendered or started; null in between.
    NetRole* THEROLE = nullptr;
    uint16_t nextEmulatedPort = 1;
    // The web host that comment uploads go to ("host[:port]"); empty, the
    // default, keeps the comment form closed and sends nothing.
    std::string commentUploadHost;

private:
    // One datagram in flight between emulated connections.
    struct EmulatedPacket {
        NetAddress fromAddress;
        NetAddress toAddress;
        std::vector<uint8_t> bytes;
        double queueTime = 0.0;
    };
    static uint64_t keyOf(const NetAddress& a) { return (uint64_t(a.getIP()) << 16) | a.getPort(); }
    void expireEmulatedPackets(double now);
    void releaseFinishedRequests();

    // Queued datagrams by destination, oldest first: taking the first for an
    // address is the first in queue order, without walking the others.
    std::unordered_map<uint64_t, std::deque<EmulatedPacket>> emulatedQueue;
    int emulatedCount = 0;
    std::vector<std::unique_ptr<HttpRequest>> keptRequests;
};
