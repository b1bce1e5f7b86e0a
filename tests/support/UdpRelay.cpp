/*
 * Relays UDP datagrams between one client and a server through a loopback socket, with seeded
 * random loss, duplication and delay. pump drains the socket and tells server traffic from client
 * traffic by source address. It feeds each datagram to take, which queues one or two copies with a
 * due time on the engine clock. pump then sends whatever has come due, in order of due time and
 * then arrival.
 */
#include "support/UdpRelay.h"
#include "net/NetAddress.h"
#include "net/QelNetwork.h"
#include <algorithm>

namespace {

// Room for the frames between two pumps, the first state of a session included.
constexpr int RECEIVE_BUFFER = 4 << 20;

}

UdpRelay::UdpRelay(uint32_t seed, const RelayLine& line) : line(line), random(seed)
{
    uint32_t ip = 0;
    // If any setup step fails, ownPort stays 0, and pump then returns at once.
    if (socket.create() || socket.setNonBlocking() || socket.setReceiveBuffer(RECEIVE_BUFFER) ||
        socket.bind(NetAddress::LOCALHOST, 0) ||
        !socket.localAddress(ip, ownPort))
        ownPort = 0;
}

void UdpRelay::setServer(uint32_t ip, uint16_t port)
{
    serverIp = ip;
    serverPort = port;
}

void UdpRelay::take(const uint8_t* data, int length, bool bToServer)
{
    // chance() is still drawn for a forced loss, so each datagram consumes the random sequence the
    // same way. With loseFirstFromServer 2, the server's first two datagrams are dropped.
    bool bForcedLoss = !bToServer && ++fromServer <= line.loseFirstFromServer;
    if (chance() < line.loss || bForcedLoss) {
        ++lost;
        return;
    }
    int copies = chance() < line.duplication ? 2 : 1;
    duplicated += copies - 1;
    double now = QelNetwork::now();
    for (int i = 0; i < copies; ++i) {
        double delay = 0.0;
        if (chance() < line.holdBack) {
            delay = line.holdMin + chance() * (line.holdMax - line.holdMin);
            ++heldBack;
        }
        held.push_back(Held{now + delay, nextOrder++, bToServer, std::vector<uint8_t>(data, data + length)});
    }
}

void UdpRelay::pump()
{
    if (!ownPort)
        return;
    uint8_t buffer[65536];
    for (;;) {
        int length = 0, error = 0;
        uint32_t ip = 0;
        uint16_t port = 0;
        if (socket.receiveFrom(buffer, sizeof buffer, length, ip, port, error) != UdpSocket::Receive::Datagram)
            break;
        // Any sender other than the server is taken as the client and becomes where server
        // datagrams go.
        bool bFromServer = ip == serverIp && port == serverPort;
        if (!bFromServer) {
            clientIp = ip;
            clientPort = port;
        }
        take(buffer, length, !bFromServer);
    }
    double now = QelNetwork::now();
    std::vector<Held> due;
    // stable_partition keeps the not-yet-due datagrams in their order. The sort lets a held-back
    // copy fall behind later datagrams, while equal due times keep arrival order.
    auto split = std::stable_partition(held.begin(), held.end(), [now](const Held& h) { return h.due > now; });
    std::move(split, held.end(), std::back_inserter(due));
    held.erase(split, held.end());
    std::sort(due.begin(), due.end(),
              [](const Held& a, const Held& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // A server datagram that comes due before any client has sent is not sent, but it still counts
    // in passed.
    for (const Held& h : due) {
        if (h.bToServer)
            socket.sendTo(h.bytes.data(), static_cast<int>(h.bytes.size()), serverIp, serverPort);
        else if (clientPort)
            socket.sendTo(h.bytes.data(), static_cast<int>(h.bytes.size()), clientIp, clientPort);
        ++passed;
    }
}
