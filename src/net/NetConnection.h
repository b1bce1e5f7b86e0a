#pragma once
#include "engine/Packet.h"
#include "engine/QelBase.h"
#include "net/NetAddress.h"
#include "net/NetStatistics.h"
#include "platform/UdpSocket.h"
#include "platform/Vertex.h"
#include <deque>
#include <memory>
#include <string>
#include <vector>

class FontGDI;

// One network endpoint: a non-blocking UDP socket or, for 127.0.0.1 while the
// network service emulates local connections, an endpoint on the service's
// in-process queue. It sends and receives whole datagrams, can delay or drop
// received ones to simulate a poor line, and counts its traffic per second.
class NetConnection : public QelBase {
public:
    static constexpr int RECEIVE_BUFFER_SIZE = 262144;
    static constexpr double STATS_HISTORY_LENGTH = 10.0;

    // Binds to the local address (port 0: one the system or the emulation
    // picks). A socket that cannot be opened, a port in use among the causes,
    // leaves the connection closed with the reason in getOpenError.
    explicit NetConnection(const NetAddress& local);
    // Sends and receives on a socket that stays its owner's: the connection
    // neither binds nor closes it. The socket must outlive the connection.
    explicit NetConnection(UdpSocket* borrowed);
    ~NetConnection() override;

    bool isOpen() const { return bEmulated || sock->isOpen(); }
    // Why opening failed ("Binding to 127.0.0.1:23016 failed with error EADDRINUSE."), else empty.
    const std::string& getOpenError() const { return openError; }

    // Sends the packet's bytes as one datagram and stamps the packet's time.
    void sendRaw(Packet* packet, const NetAddress& to);
    // One datagram in receivePacket, valid until the next receive; null when none waits.
    Packet* receiveRaw();
    // receiveRaw through the loss and lag simulation; what the hosts call.
    Packet* receive();
    // Deletes a packet that receive returned, unless it is receivePacket.
    void releasePacket(Packet* packet);

    // The record of the current second; closes past seconds one per call.
    NetStatistics* getStatistics();
    int countSimulated() const { return static_cast<int>(inQsimulated.size()); }
    int getStatisticsCount() const { return static_cast<int>(statsHistory.size()); }
    const NetStatistics& getStatisticsRecord(int i) const { return *statsHistory[static_cast<size_t>(i)]; }

    // A counter of the statistics records.
    using Counter = int NetStatistics::*;
    static constexpr uint32_t GRAPH_COLOR = 0xFFFFFF00;
    // The graph's points, one per kept record, oldest at the left; the largest
    // value (at least 0.001) reaches the top.
    std::vector<Vertex> statisticsGraph(Counter counter, float left, float top, float right, float bottom) const;
    // The graph framed in yellow, with the newest and the largest value and the
    // title printed by the font.
    void renderStatistics(FontGDI* font, const std::string& title, Counter counter, float left, float top,
                          float right, float bottom) const;

    NetAddress address;
    NetStatistics statsTotal{0.0};
    double statsHistoryLength = STATS_HISTORY_LENGTH;
    bool bEmulated = false;
    Packet receivePacket{Packet::PACKET_NETWORK, -1};
    double simulatedLag = 0.0;
    double simulatedLagJitter = 0.0;
    double simulatedLoss = 0.0;

protected:
    // The two datagram paths, emulated queue or socket; a test link can stand
    // between them. transmit answers 0 or an errno value.
    virtual int transmit(const uint8_t* data, int length, const NetAddress& to);
    virtual UdpSocket::Receive fetch(uint8_t* buffer, int capacity, int& length, NetAddress& from, int& error);

private:
    bool openSocket(const NetAddress& local);
    void count(Packet* packet, bool bOut);

    std::deque<std::unique_ptr<NetStatistics>> statsHistory;
    std::deque<std::unique_ptr<Packet>> inQsimulated;
    // Uncleared: a datagram is copied out of it only as far as it was received.
    std::unique_ptr<uint8_t[]> receiveBuffer;
    UdpSocket socket;
    // The socket in use: socket, or a borrowed one.
    UdpSocket* sock = &socket;
    std::string openError;
};
