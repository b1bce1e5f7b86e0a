/*
 * Tests NetConnection, the datagram endpoint for one address, under NetFixture with localhost
 * emulation both on and off. With emulation on, each connection to localhost gets the next small
 * port number, and sendRaw puts datagrams on a queue held by QelNetwork, from which receive takes
 * them. With emulation off, real sockets carry them. The tests cover how received packets are
 * handed out and released, queue expiry and flushing, oversized datagrams, the traffic statistics
 * kept as one record per second, simulated lag and loss, and the graph drawn from those records.
 */
#include "engine/MemoryIniFile.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "net/NetConnection.h"
#include "net/NetStatistics.h"
#include "net/QelNetwork.h"
#include "support/NetFixture.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

NetAddress localhost(uint16_t port = 0) { return NetAddress::fromIpAndPort(NetAddress::LOCALHOST, port); }

// Builds a packet holding n copies of fill, left in write mode so getLength() gives n.
std::unique_ptr<Packet> bytes(int n, uint8_t fill = 0x5A)
{
    auto p = std::make_unique<Packet>(Packet::PACKET_NETWORK, n);
    std::vector<uint8_t> data(static_cast<size_t>(n), fill);
    p->doBytes(data.data(), n);
    return p;
}

// Polls until a datagram arrives (real sockets deliver within moments).
Packet* receiveSoon(NetConnection& c)
{
    // Real sockets may need a few polls before a datagram shows up; after 1000 empty polls the
    // result is null.
    for (int i = 0; i < 1000; ++i)
        if (Packet* p = c.receive())
            return p;
    return nullptr;
}

using NetConnectionTest = NetFixture;

TEST_F(NetConnectionTest, EmulatedConnectionsGetPortsOfTheirOwnAndExchangeDatagrams)
{
    // Emulated ports count up from 1 in creation order, so a and b get ports 1 and 2.
    NetConnection a(localhost()), b(localhost());
    EXPECT_TRUE(a.bEmulated);
    EXPECT_EQ(a.address.toString(), "127.0.0.1:1");
    EXPECT_EQ(b.address.toString(), "127.0.0.1:2");
    EXPECT_NE(logText().find("Creating emulated localhost connection: 127.0.0.1:2."), std::string::npos);
    auto p = bytes(100);
    a.sendRaw(p.get(), b.address);
    // A datagram goes only to the connection bound to its target address, never back to the
    // sender.
    EXPECT_EQ(a.receive(), nullptr);
    Packet* r = b.receive();
    ASSERT_NE(r, nullptr);
    // Without lag, the packet handed out is the connection's own receivePacket, switched to
    // reading and carrying the sender's address; after releasePacket the queue is empty, so the
    // next receive returns null.
    EXPECT_EQ(r, &b.receivePacket);
    EXPECT_EQ(r->getLength(), 100);
    EXPECT_EQ(r->address, a.address);
    EXPECT_FALSE(r->bWriting);
    b.releasePacket(r);
    EXPECT_EQ(b.receive(), nullptr);
}

TEST_F(NetConnectionTest, RealSocketsWithoutEmulation)
{
    setEmulation(false);
    // With emulation off, binding to port 0 gets a real nonzero port from the system.
    NetConnection a(localhost()), b(localhost());
    ASSERT_TRUE(a.isOpen());
    EXPECT_FALSE(a.bEmulated);
    EXPECT_NE(a.address.getPort(), 0);
    EXPECT_EQ(a.address.getIP(), NetAddress::LOCALHOST);
    auto p = bytes(20);
    a.sendRaw(p.get(), b.address);
    Packet* r = receiveSoon(b);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getLength(), 20);
    EXPECT_EQ(r->address, a.address);
}

TEST_F(NetConnectionTest, APortInUseIsAStatusNotAnEnd)
{
    setEmulation(false);
    NetConnection a(localhost());
    ASSERT_TRUE(a.isOpen());
    // Binding b to a's address fails, yet b is still constructed: isOpen is false and getOpenError
    // holds the message. Later sends and receives fail with a logged warning instead of stopping
    // the program.
    NetConnection b(a.address);
    EXPECT_FALSE(b.isOpen());
    EXPECT_EQ(b.getOpenError(), "Binding to " + a.address.toString() + " failed with error EADDRINUSE.");
    auto p = bytes(5);
    b.sendRaw(p.get(), a.address);
    EXPECT_EQ(b.receive(), nullptr);
    EXPECT_NE(logText().find("WARNING: sendto() failed with error EBADF."), std::string::npos);
}

TEST_F(NetConnectionTest, EmulatedDatagramsExpireAfterASecondAndAreFlushedWithTheirConnection)
{
    QelNetwork& net = *qel->pQelNetwork;
    NetConnection a(localhost()), b(localhost());
    auto p = bytes(10);
    a.sendRaw(p.get(), b.address);
    // The second datagram targets port 999, where nothing listens, so it stays queued until it
    // expires.
    a.sendRaw(p.get(), localhost(999));
    EXPECT_EQ(net.getEmulatedQueueLength(), 2);
    // Just over a second later both queued datagrams have expired, and receive finds nothing.
    advance(1.01);
    EXPECT_EQ(b.receive(), nullptr);
    EXPECT_EQ(net.getEmulatedQueueLength(), 0);

    a.sendRaw(p.get(), b.address);
    a.sendRaw(p.get(), localhost(999));
    {
        // c is the third emulated connection and gets port 3. Destroying it at the end of this
        // block flushes its two waiting datagrams and leaves the other two in the queue.
        NetConnection c(localhost());
        a.sendRaw(p.get(), c.address);
        a.sendRaw(p.get(), c.address);
        EXPECT_EQ(net.getEmulatedQueueLength(), 4);
    }
    EXPECT_EQ(net.getEmulatedQueueLength(), 2);
    EXPECT_NE(logText().find("Flushed packets for 127.0.0.1:3, queue length is now 2."), std::string::npos);
}

TEST_F(NetConnectionTest, AnEmulatedDatagramLargerThanTheBufferIsNeverCopied)
{
    QelNetwork& net = *qel->pQelNetwork;
    NetConnection b(localhost());
    // One byte past RECEIVE_BUFFER_SIZE, queued directly on the network so that the size limit on
    // the receiving side is what gets tested.
    std::vector<uint8_t> big(NetConnection::RECEIVE_BUFFER_SIZE + 1, 1);
    net.queueEmulatedPacket(big.data(), static_cast<int>(big.size()), localhost(7), b.address);
    EXPECT_EQ(b.receive(), nullptr);
    EXPECT_NE(logText().find("WARNING: recvfrom() failed with error EMSGSIZE."), std::string::npos);
}

TEST_F(NetConnectionTest, TheEmulationSwitchIsAConfigurationKey)
{
    EXPECT_TRUE(qel->pUserConfig->hasKey("QelNetwork", "bEmulateLocalhost"));
    EXPECT_TRUE(qel->pQelNetwork->bEmulateLocalhost);
    EXPECT_EQ(QelNetwork::getSocketErrorString(EADDRINUSE), "EADDRINUSE");
    // An unknown code gives an empty name and logs the code as eight hex digits.
    EXPECT_EQ(QelNetwork::getSocketErrorString(123456), "");
    EXPECT_NE(logText().find("Unknown socket error: 0001e240"), std::string::npos);
}

TEST_F(NetConnectionTest, TrafficIsCountedWithTwentyEightBytesOfHeaders)
{
    NetConnection a(localhost()), b(localhost());
    auto p = bytes(100);
    a.sendRaw(p.get(), b.address);
    b.receive();
    NetStatistics* out = a.getStatistics();
    NetStatistics* in = b.getStatistics();
    EXPECT_EQ(out->packetsOut, 1);
    // Each datagram counts 28 header bytes on top of its payload, so 100 bytes of payload give 128
    // bytes.
    EXPECT_EQ(out->bytesOut, 128);
    EXPECT_EQ(out->payloadOut, 100);
    EXPECT_EQ(in->packetsIn, 1);
    EXPECT_EQ(in->bytesIn, 128);
    EXPECT_EQ(in->payloadIn, 100);
}

TEST_F(NetConnectionTest, ElevenSecondsOfTrafficLeaveTenRecords)
{
    NetConnection a(localhost()), b(localhost());
    auto p = bytes(10);
    int sent = 0;
    // 110 frames of 0.1 s span 11 seconds with one datagram per frame, but only ten per-second
    // records are kept.
    for (int frame = 0; frame < 110; ++frame) {
        advance(0.1);
        a.sendRaw(p.get(), b.address);
        ++sent;
    }
    EXPECT_EQ(a.getStatisticsCount(), 10);
    int kept = 0;
    for (int i = 0; i < a.getStatisticsCount(); ++i)
        kept += a.getStatisticsRecord(i).packetsOut;
    // statsTotal plus the current record account for every datagram, while the kept records miss
    // the earliest ones, so their sum is smaller.
    EXPECT_EQ(a.statsTotal.packetsOut + a.getStatistics()->packetsOut, sent);
    EXPECT_LT(kept, sent);
    const NetStatistics& newest = a.getStatisticsRecord(9);
    // Each record spans exactly one second.
    EXPECT_DOUBLE_EQ(newest.endTime - newest.startTime, 1.0);
}

TEST_F(NetConnectionTest, LagSimulationDelaysAndLossSimulationDrops)
{
    NetConnection a(localhost()), b(localhost());
    // The lag is set on the receiver and holds each arrival back until 0.5 s have passed.
    b.simulatedLag = 0.5;
    auto p = bytes(10);
    a.sendRaw(p.get(), b.address);
    EXPECT_EQ(b.receive(), nullptr);
    advance(0.6);
    Packet* r = b.receive();
    ASSERT_NE(r, nullptr);
    // A delayed datagram is handed out in a packet other than receivePacket, and it is released
    // the same way.
    EXPECT_NE(r, &b.receivePacket);
    EXPECT_EQ(r->getLength(), 10);
    b.releasePacket(r);

    b.simulatedLag = 0.0;
    // A loss of 1.0 drops every arrival and counts it in packetsLost.
    b.simulatedLoss = 1.0;
    a.sendRaw(p.get(), b.address);
    EXPECT_EQ(b.receive(), nullptr);
    EXPECT_EQ(b.getStatistics()->packetsLost, 1);
}

TEST_F(NetConnectionTest, TheTrafficGraphSpansTheKeptSeconds)
{
    NetConnection a(localhost()), b(localhost());
    auto p = bytes(10);
    // One, two and three datagrams are sent in three successive seconds; the fourth record, opened
    // by getStatistics, holds none.
    for (int second = 0; second < 3; ++second) {
        for (int i = 0; i <= second; ++i)
            a.sendRaw(p.get(), b.address);
        advance(1.001);
    }
    a.getStatistics();
    ASSERT_EQ(a.getStatisticsCount(), 4);
    // The expected points fit records spaced evenly over 300 units of width, with heights scaled
    // so the largest count, 3, reaches 90 above the last argument. Counts 1, 2, 3 and 0 give y
    // values of 30, 60, 90 and 0.
    auto line = a.statisticsGraph(&NetStatistics::packetsOut, 0.0f, 90.0f, 300.0f, 0.0f);
    ASSERT_EQ(line.size(), 4u);
    const float xs[] = {0.0f, 100.0f, 200.0f, 300.0f};
    const float ys[] = {30.0f, 60.0f, 90.0f, 0.0f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(line[i].x, xs[i]);
        EXPECT_FLOAT_EQ(line[i].y, ys[i]);
        EXPECT_EQ(line[i].color, NetConnection::GRAPH_COLOR);
    }
    // Counters that are all zero lie flat on the bottom edge.
    for (const Vertex& v : a.statisticsGraph(&NetStatistics::resends, 0.0f, 90.0f, 300.0f, 10.0f))
        EXPECT_FLOAT_EQ(v.y, 10.0f);
    // A single record stands inside the rectangle.
    NetConnection fresh(localhost());
    auto single = fresh.statisticsGraph(&NetStatistics::packetsOut, 0.0f, 90.0f, 300.0f, 0.0f);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_GE(single[0].x, 0.0f);
    EXPECT_LE(single[0].x, 300.0f);
}

}
