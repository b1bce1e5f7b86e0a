/*
 * Tests NetHost through MessageHost peers on HeldConnection links, which can hold outgoing
 * datagrams and release them one at a time in any order. Golden bytes pin the connect, accept and
 * data datagram formats, and parse decodes a data datagram's header to check sequences, fragment
 * flags, acknowledgements and resend requests. Further tests cover fragment sizes and reassembly,
 * gap requests and their answers, ping smoothing, node naming, refusals, time-outs and
 * disconnects, and how malformed, hostile or unbounded input is dropped. The last test checks the
 * wrap-around arithmetic of sequence numbers.
 */
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/Utilities.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "net/NetStatistics.h"
#include "net/QelNetwork.h"
#include "support/HeldConnection.h"
#include "support/MessageHost.h"
#include "support/NetFixture.h"
#include <gtest/gtest.h>
#include <numeric>

namespace {

NetAddress localhost() { return NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 0); }

// The four bytes of v, lowest first, matching the integer order in the golden datagrams.
std::vector<uint8_t> le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// A length byte, then each character XORed with TEXT_MIX, matching how strings appear in the
// connect and accept datagrams.
std::vector<uint8_t> mixed(const std::string& text)
{
    std::vector<uint8_t> out{uint8_t(text.size())};
    for (char c : text)
        out.push_back(uint8_t(c) ^ Packet::TEXT_MIX);
    return out;
}

std::vector<uint8_t> join(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A deterministic fill whose seed tells apart messages of equal length.
std::vector<uint8_t> pattern(int n, int seed = 0)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        bytes[static_cast<size_t>(i)] = uint8_t(i * 7 + seed);
    return bytes;
}

// The fields of a sequenced datagram as the receiver reads them.
struct Parsed {
    int sequence = 0;
    bool bMore = false;
    int ack = 0;
    int resend = 0;
    int length = -1;
};

// Reads the fields in the order the sender writes them: the sender's UID, the header with the
// sequence and the more-fragments flag, and the acknowledgement. Next comes a bit that, when
// clear, announces a resend request, after which another bit is read; the fragment length comes
// last. resend stays 0 when nothing is requested.
Parsed parse(const std::vector<uint8_t>& bytes)
{
    Packet p(Packet::PACKET_NETWORK, static_cast<int>(bytes.size()));
    p.doBytes(const_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    p.rewindToRead();
    Parsed r;
    uint32_t id = 0;
    p.doInt32(id);
    p.doHeader();
    r.sequence = p.sequence;
    r.bMore = p.bHeaderFlag;
    p.doUInt(r.ack);
    uint8_t bit = 0;
    p.doBit(0, bit);
    if (!(bit & 1)) {
        p.doUInt(r.resend);
        p.doBit(0, bit);
    }
    p.doUInt(r.length);
    EXPECT_FALSE(p.hasError());
    return r;
}

class NetHostTest : public NetFixture {
protected:
    // Each test starts unconnected; tests that need a link call connectHosts.
    void SetUp() override
    {
        NetFixture::SetUp();
        serverConnection = new HeldConnection(localhost());
        clientConnection = new HeldConnection(localhost());
        server = std::make_unique<MessageHost>(true, serverConnection, "Host");
        client = std::make_unique<MessageHost>(false, clientConnection, "Pilot");
    }
    void TearDown() override
    {
        // The hosts are reset explicitly, client first, so both are gone before
        // NetFixture::TearDown runs.
        client.reset();
        server.reset();
        NetFixture::TearDown();
    }
    Node* serverNode() { return server->getNode(0); }
    Node* clientNode() { return client->getNode(0); }

    HeldConnection* serverConnection = nullptr;
    HeldConnection* clientConnection = nullptr;
    std::unique_ptr<MessageHost> server;
    std::unique_ptr<MessageHost> client;
};

TEST_F(NetHostTest, SingleFragmentDatagramGoldenBytes)
{
    connectHosts(*server, *client);
    ASSERT_EQ(server->getNodeCount(), 1);
    ASSERT_EQ(client->getNodeCount(), 1);
    // From here on the server's datagrams are held, so their exact bytes can be inspected instead
    // of being delivered.
    serverConnection->bHold = true;
    std::vector<uint8_t> payload = pattern(10);
    server->sendBytes(payload);
    ASSERT_EQ(serverConnection->held.size(), 1u);
    std::vector<uint8_t> expected =
        join({le32(0x5E5E5E5E), {0x01, 0x02, 0x00, 0x0A}, le32(crc32(payload.data(), 10)), payload});
    EXPECT_EQ(expected.size(), 22u);
    EXPECT_EQ(serverConnection->held[0].bytes, expected);
}

TEST_F(NetHostTest, ConnectAndAcceptGoldenBytes)
{
    clientConnection->bHold = true;
    client->sendConnect(serverConnection->address);
    ASSERT_EQ(clientConnection->held.size(), 1u);
    std::vector<uint8_t> connect =
        join({le32(0xFEFDFCFB), le32(0), mixed("KRT"), {0x00, 0x00, 0x80, 0x40}, mixed("Pilot")});
    EXPECT_EQ(clientConnection->held[0].bytes, connect);

    clientConnection->releaseAll();
    clientConnection->bHold = false;
    serverConnection->bHold = true;
    server->service();
    ASSERT_EQ(serverConnection->held.size(), 1u);
    uint32_t given = serverNode()->nodeUID;
    std::vector<uint8_t> accept =
        join({le32(0xFEFDFCFB), le32(1), mixed("KRT"), {0x00, 0x00, 0x80, 0x40}, le32(0x5E5E5E5E), le32(given)});
    EXPECT_EQ(serverConnection->held[0].bytes, accept);

    serverConnection->releaseAll();
    client->service();
    ASSERT_EQ(client->getNodeCount(), 1);
    EXPECT_EQ(client->hostUID, given);
    // The client stores the UID it was given as hostUID and names the server's node
    // "ServerPlayer".
    EXPECT_EQ(clientNode()->nodeUID, 0x5E5E5E5Eu);
    EXPECT_EQ(clientNode()->nodeName, "ServerPlayer");
    EXPECT_EQ(server->connects, 1);
    EXPECT_EQ(client->connects, 1);
}

TEST_F(NetHostTest, FragmentSizes)
{
    connectHosts(*server, *client);
    struct Case { int length; std::vector<int> pieces; };
    // The expected pieces fit a split into length/512 + 1 fragments of length/count + 1 bytes
    // each, with the last taking the rest. For example, 1024 makes 3 pieces of 342, 342 and 340
    // bytes, and 512 already needs two.
    const Case cases[] = {
        {0, {0}}, {10, {10}}, {511, {511}}, {512, {257, 255}}, {1024, {342, 342, 340}}, {1535, {512, 512, 511}},
    };
    // Sequence numbers keep counting across cases because the same link carries every message.
    int sequence = 0;
    for (const Case& c : cases) {
        serverConnection->bHold = true;
        serverConnection->held.clear();
        server->sendBytes(pattern(c.length));
        std::vector<int> pieces;
        for (size_t i = 0; i < serverConnection->held.size(); ++i) {
            Parsed f = parse(serverConnection->held[i].bytes);
            pieces.push_back(f.length);
            EXPECT_EQ(f.sequence, ++sequence);
            EXPECT_EQ(f.bMore, i + 1 < serverConnection->held.size());
            // Every datagram, header included, stays below 540 bytes.
            EXPECT_LT(serverConnection->held[i].bytes.size(), 540u);
        }
        EXPECT_EQ(pieces, c.pieces) << c.length;
        // The receiver gets the message whole, and only once all of it is there.
        size_t before = client->received.size();
        for (size_t i = 0; i < serverConnection->held.size(); ++i) {
            serverConnection->release(static_cast<int>(i));
            client->service();
            EXPECT_EQ(client->received.size(), before + (i + 1 == serverConnection->held.size() ? 1 : 0));
        }
        EXPECT_EQ(client->received.back(), pattern(c.length));
    }
}

TEST_F(NetHostTest, FragmentsOutOfOrderMakeOneMessageWhenTheGapCloses)
{
    connectHosts(*server, *client);
    serverConnection->bHold = true;
    server->sendBytes(pattern(1024, 3));
    ASSERT_EQ(serverConnection->held.size(), 3u);
    // Out-of-order arrivals are measured as a difference, so only this message's fragments count.
    int before = clientConnection->getStatistics()->outOfOrder;
    // The last fragment arrives first, then the first one; the middle one is still missing, so
    // nothing is delivered yet.
    serverConnection->release(2);
    client->service();
    serverConnection->release(0);
    client->service();
    EXPECT_TRUE(client->received.empty());
    serverConnection->release(1);
    client->service();
    ASSERT_EQ(client->received.size(), 1u);
    EXPECT_EQ(client->received[0], pattern(1024, 3));
    // Two of the three arrivals are counted as out of order.
    EXPECT_EQ(clientConnection->getStatistics()->outOfOrder - before, 2);
    // A repeated fragment is old now and ignored.
    serverConnection->release(1);
    client->service();
    EXPECT_EQ(client->received.size(), 1u);
    // sequenceIn has reached 3, the last fragment, so the repeated fragment falls behind it.
    EXPECT_EQ(clientNode()->sequenceIn, 3);
}

TEST_F(NetHostTest, GapRequestsCycleThroughTheGaps)
{
    connectHosts(*server, *client);
    serverConnection->bHold = true;
    // Six single-fragment messages take sequences 1 to 6.
    for (int i = 0; i < 6; ++i)
        server->sendBytes(pattern(5, i));
    // Sequences 1 and 2 arrive, then 4 and 6.
    for (int i : {0, 1, 3, 5})
        serverConnection->release(i);
    client->service();
    // Delivery stops at 2 because 3 is missing, while 4 and 6 wait.
    ASSERT_EQ(clientNode()->sequenceIn, 2);
    clientConnection->bHold = true;
    std::vector<int> requests;
    for (int i = 0; i < 4; ++i)
        client->sendBytes({});
    for (const auto& d : clientConnection->held)
        requests.push_back(parse(d.bytes).resend);
    // Each outgoing datagram asks for one missing sequence, moves to the next gap each time and
    // starts over after the last one.
    EXPECT_EQ(requests, (std::vector<int>{3, 5, 3, 5}));
    // Only the first fragment of a message asks.
    clientConnection->held.clear();
    client->sendBytes(pattern(1024));
    // 1024 bytes make three fragments.
    ASSERT_EQ(clientConnection->held.size(), 3u);
    EXPECT_NE(parse(clientConnection->held[0].bytes).resend, 0);
    EXPECT_EQ(parse(clientConnection->held[1].bytes).resend, 0);
}

TEST_F(NetHostTest, ResendRequestsAreAnsweredOnlyForOldUnacknowledgedDatagrams)
{
    connectHosts(*server, *client);
    serverConnection->bHold = true;
    server->sendBytes(pattern(5, 1));
    server->sendBytes(pattern(5, 2));
    // Only sequence 2 is delivered, so the client has a gap at 1 and the server still holds both
    // datagrams unacknowledged.
    serverConnection->release(1);
    client->service();
    ASSERT_EQ(serverNode()->countUnacked(), 2);

    // Asked for at once: sent less than 1.1 x ping ago, counted, not answered.
    clientConnection->bHold = false;
    client->sendBytes({});
    serverConnection->held.clear();
    server->service();
    NetStatistics* s = serverConnection->getStatistics();
    EXPECT_EQ(s->resendRequests, 1);
    EXPECT_EQ(s->resends, 0);
    EXPECT_TRUE(serverConnection->held.empty());

    // Asked for later: sent again unchanged.
    advance(1.0);
    client->sendBytes({});
    server->service();
    s = serverConnection->getStatistics();
    EXPECT_EQ(s->resends, 1);
    ASSERT_EQ(serverConnection->held.size(), 1u);
    EXPECT_EQ(parse(serverConnection->held[0].bytes).sequence, 1);
    serverConnection->releaseAll();
    client->service();
    // The late sequence 1 fills the gap, and both messages come out in the order they were sent.
    ASSERT_EQ(client->received.size(), 2u);
    EXPECT_EQ(client->received[0], pattern(5, 1));
    EXPECT_EQ(client->received[1], pattern(5, 2));

    // Once acknowledged, nothing is kept to resend.
    client->sendBytes({});
    server->service();
    EXPECT_EQ(serverNode()->countUnacked(), 0);
    EXPECT_EQ(serverNode()->ackIn, 2);
}

TEST_F(NetHostTest, PingIsSmoothedFromAcknowledgements)
{
    connectHosts(*server, *client);
    server->sendBytes({});
    advance(0.05);
    client->service();
    client->sendBytes({});
    server->service();
    // The client answers 0.05 s after the send, so the sample is 0.05 and the new ping is 0.9 x
    // 0.25 + 0.1 x 0.05 = 0.23.
    EXPECT_NEAR(serverNode()->ping, 0.9 * 0.25 + 0.1 * 0.05, 1e-9);
}

TEST_F(NetHostTest, NodeNamesAreMadeUnique)
{
    // Two more clients join: one with a name that is already taken, and one with an empty name.
    auto c2 = std::make_unique<MessageHost>(false, new NetConnection(localhost()), "Pilot");
    auto c3 = std::make_unique<MessageHost>(false, new NetConnection(localhost()), "");
    connectHosts(*server, *client);
    connectHosts(*server, *c2);
    connectHosts(*server, *c3);
    ASSERT_EQ(server->getNodeCount(), 3);
    EXPECT_EQ(server->getNode(0)->nodeName, "Pilot");
    // A taken name gets "-1" appended, and an empty name becomes "Anonymous".
    EXPECT_EQ(server->getNode(1)->nodeName, "Pilot-1");
    EXPECT_EQ(server->getNode(2)->nodeName, "Anonymous");
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(server->getNode(i)->nodeUID, NetHost::SPECIAL_PACKET_TAG);
    EXPECT_TRUE(server->isNodeNameTaken("Pilot-1"));
    EXPECT_EQ(server->findNodeByUID(server->getNode(1)->nodeUID), server->getNode(1));
}

TEST_F(NetHostTest, RefusalsArriveAsMessages)
{
    struct Case { const char* application; double version; int maxConnections; const char* text; };
    // A server with no free slots, a different application name and a version below the minimum
    // are each refused. The refusal text reaches the client as a message, and neither side keeps a
    // node.
    const Case cases[] = {
        {"KRT", 4.0, 0, "Server is full."},
        {"XYZ", 4.0, 4, "Incompatible game."},
        {"KRT", -1.0, 4, "You need at least version 0.00 of the game (you have -1.00)."},
    };
    for (const Case& c : cases) {
        server->maxConnections = c.maxConnections;
        MessageHost other(false, new NetConnection(localhost()), "Pilot", c.application, c.version);
        connectHosts(*server, other);
        EXPECT_EQ(server->getNodeCount(), 0);
        EXPECT_EQ(other.getNodeCount(), 0);
        ASSERT_EQ(other.messages.size(), 1u);
        EXPECT_EQ(other.messages[0], c.text);
    }
}

TEST_F(NetHostTest, RepeatedConnectIsIgnoredUntilTheOldNodeTimesOut)
{
    connectHosts(*server, *client);
    Node* first = serverNode();
    // A second connect from an address that is already connected neither adds nor replaces the
    // node.
    client->sendConnect(serverConnection->address);
    server->service();
    EXPECT_EQ(server->getNodeCount(), 1);
    EXPECT_EQ(serverNode(), first);
    // After 5.1 s without traffic the node times out and is counted as a disconnect.
    advance(5.1);
    server->service();
    EXPECT_EQ(server->getNodeCount(), 0);
    EXPECT_EQ(server->disconnects, 1);
}

TEST_F(NetHostTest, DisconnectIsNotifiedAndDropsTheNode)
{
    connectHosts(*server, *client);
    // With true, a disconnect notice is sent, and the server drops its node on its next service
    // and logs the notice.
    client->disconnectNode(clientNode(), true);
    EXPECT_EQ(client->disconnects, 1);
    server->service();
    EXPECT_EQ(server->getNodeCount(), 0);
    EXPECT_EQ(server->disconnects, 1);
    EXPECT_NE(logText().find("SERVER: New DISCONNECT notify from 127.0.0.1:"), std::string::npos);
}

TEST_F(NetHostTest, CorruptFragmentIsDroppedAndAskedForAgain)
{
    connectHosts(*server, *client);
    serverConnection->bHold = true;
    server->sendBytes(pattern(10));
    // Flipping the last payload byte means the CRC-32 no longer matches, so the client drops the
    // datagram and logs its sequence.
    serverConnection->held[0].bytes.back() ^= 0xFF;
    serverConnection->releaseAll();
    client->service();
    EXPECT_TRUE(client->received.empty());
    EXPECT_NE(logText().find("WARNING: received corrupt packet contents (from=127.0.0.1:1, sequence=1)"),
              std::string::npos);
}

// Datagrams a peer may send that must neither crash nor grow the receiver.
TEST_F(NetHostTest, HostileDatagramsAreIgnored)
{
    connectHosts(*server, *client);
    // The datagrams carry the server's UID and come from the server's address, so the client takes
    // them as coming from its connected peer.
    uint32_t id = server->hostUID;
    auto sendRaw = [&](const std::vector<uint8_t>& bytes) {
        Packet p(Packet::PACKET_NETWORK, static_cast<int>(bytes.size()));
        p.doBytes(const_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
        serverConnection->sendRaw(&p, clientConnection->address);
        client->service();
    };
    // Short, truncated, far beyond the window, over-long fragment, an
    // acknowledgement of what was never sent.
    sendRaw({1, 2, 3});
    sendRaw(le32(id));
    sendRaw(join({le32(id), {0x01, 0x02}}));
    sendRaw(join({le32(id), {0xFF, 0xFF, 0xFF, 0x7F, 0x02, 0x00, 0x00}}));
    sendRaw(join({le32(id), {0x01, 0x02, 0x00, 0x80, 0x08}, le32(0), pattern(1024)}));
    sendRaw(join({le32(id), {0x02, 0x02, 0x7F, 0x00}, le32(0)}));
    EXPECT_TRUE(client->received.empty());
    EXPECT_EQ(clientNode()->sequenceIn, 0);
    EXPECT_EQ(clientNode()->countArrived(), 1) << "only the in-window fragment 2 waits";
    EXPECT_EQ(clientNode()->ackIn, 0);
    // A CONNECT with an over-long name is dropped, not fatal.
    Packet p(Packet::PACKET_NETWORK, 256);
    uint32_t tag = NetHost::SPECIAL_PACKET_TAG;
    int32_t kind = 0;
    // A 30-character name; the server drops this CONNECT, logs it and keeps its one node.
    std::string app = "KRT", name(30, 'A');
    double version = 4.0;
    p.doInt32(tag);
    p.doInt32(kind);
    p.doUString(app);
    p.doDouble32(version);
    p.doUString(name);
    MessageHost other(false, new NetConnection(localhost()));
    other.connection->sendRaw(&p, serverConnection->address);
    server->service();
    EXPECT_EQ(server->getNodeCount(), 1);
    EXPECT_NE(logText().find("WARNING: dropped a malformed CONNECT"), std::string::npos);
}

TEST_F(NetHostTest, QueuesAreBounded)
{
    connectHosts(*server, *client);
    // A message that never ends is refused once it passes the largest size.
    std::vector<uint8_t> chunk = pattern(500);
    // Enough 500-byte fragments to go past MAX_MESSAGE_SIZE, each with the more flag set so the
    // message never ends.
    int fragments = Node::MAX_MESSAGE_SIZE / 500 + 2;
    for (int i = 0; i < fragments; ++i) {
        Packet d(Packet::PACKET_NETWORK, 600);
        uint32_t id = server->hostUID;
        d.doInt32(id);
        // The fragment is built by hand in the order parse reads it: the sender's UID, a header
        // with sequence i + 1, acknowledgement 0, bit 1 for no resend request, then the length,
        // the CRC-32 and the payload.
        d.sequence = i + 1;
        d.bHeaderFlag = true;
        d.doHeader();
        int ack = 0;
        d.doUInt(ack);
        uint8_t bit = 1;
        d.doBit(0, bit);
        int n = 500;
        uint32_t crc = crc32(chunk.data(), n);
        d.doUInt(n);
        d.doInt32(crc);
        d.doBytes(chunk.data(), n);
        serverConnection->sendRaw(&d, clientConnection->address);
        client->service();
        // Once the client has dropped the node, later fragments have no node to go to, so the loop
        // stops.
        if (client->getNodeCount() == 0)
            break;
    }
    EXPECT_EQ(client->getNodeCount(), 0);
    EXPECT_NE(logText().find("message too large"), std::string::npos);
}

TEST_F(NetHostTest, APeerThatNeverAcknowledgesIsDropped)
{
    connectHosts(*server, *client);
    serverConnection->bHold = true;
    // Held datagrams never reach the client, so none is acknowledged; up to MAX_UNACKED of them
    // are allowed.
    for (int i = 0; i < Node::MAX_UNACKED; ++i)
        server->sendBytes({});
    EXPECT_EQ(server->getNodeCount(), 1);
    EXPECT_EQ(serverNode()->countUnacked(), Node::MAX_UNACKED);
    // One datagram past the limit makes the server drop the node.
    server->sendBytes({});
    EXPECT_EQ(server->getNodeCount(), 0);
    EXPECT_NE(logText().find("peer does not acknowledge"), std::string::npos);
}

TEST(NodeSequence, WrapAroundArithmetic)
{
    struct Case { int a; int b; int distance; };
    const Case cases[] = {
        {5, 3, 2}, {3, 5, -2}, {0, 0x7FFFFFFF, 1}, {0x7FFFFFFF, 0, -1}, {10, 0x7FFFFFF0, 26},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Node::sequenceDistance(c.a, c.b), c.distance) << c.a << " " << c.b;
    // Sequences stay within 31 bits, so the largest positive int is followed by 0.
    EXPECT_EQ(Node::nextSequence(0x7FFFFFFF), 0);
}

}
