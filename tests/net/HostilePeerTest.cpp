// A peer on 127.0.0.1 that speaks the host protocol to do harm: it forges
// goodbyes, predicts ids and floods the host with junk.
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "net/Node.h"
#include "net/Server.h"
#include "support/MessageHost.h"
#include "support/NetFixture.h"
#include "support/SessionDoubles.h"
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

NetAddress localhost() { return NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 0); }

class HostilePeerTest : public NetFixture {
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        server = std::make_unique<MessageHost>(true, new NetConnection(localhost()), "Host");
        client = std::make_unique<MessageHost>(false, new NetConnection(localhost()), "Pilot");
        attacker = std::make_unique<MessageHost>(false, new NetConnection(localhost()), "Mallory");
        connectHosts(*server, *client);
        ASSERT_EQ(server->getNodeCount(), 1);
    }
    void TearDown() override
    {
        attacker.reset();
        client.reset();
        server.reset();
        NetFixture::TearDown();
    }
    // A connection-management datagram from the attacker's own port.
    void sendSpecial(int32_t kind, const std::function<void(Packet&)>& body, const NetAddress& to)
    {
        Packet p(Packet::PACKET_NETWORK, 2048);
        uint32_t tag = NetHost::SPECIAL_PACKET_TAG;
        p.doInt32(tag);
        p.doInt32(kind);
        body(p);
        attacker->connection->sendRaw(&p, to);
    }

    std::unique_ptr<MessageHost> server;
    std::unique_ptr<MessageHost> client;
    std::unique_ptr<MessageHost> attacker;
};

}

// Ids come from the system, not from the C generator: the same seed gives
// different ids, for hosts and nodes alike.
TEST_F(HostilePeerTest, IdsAreNotPredictable)
{
    std::srand(1);
    uint32_t first = NetHost::drawUID();
    std::srand(1);
    uint32_t second = NetHost::drawUID();
    EXPECT_NE(first, second);
    std::srand(1);
    TestServer one;
    std::srand(1);
    TestServer two;
    EXPECT_NE(one.hostUID, two.hostUID);
    std::srand(1);
    Node a(server.get(), localhost());
    std::srand(1);
    Node b(server.get(), localhost());
    EXPECT_NE(a.nodeUID, b.nodeUID);
}

// Knowing a node's id is not enough: only its own address and port may end
// it or speak for it.
TEST_F(HostilePeerTest, ForgedDisconnectAndDatagramsFromAnotherPortAreIgnored)
{
    Node* node = server->getNode(0);
    NetAddress home = node->address;
    uint32_t id = client->hostUID;
    sendSpecial(NetHost::SPECIAL_DISCONNECT, [id](Packet& p) { uint32_t v = id; p.doInt32(v); },
                server->connection->address);
    server->service();
    ASSERT_EQ(server->getNodeCount(), 1);
    EXPECT_EQ(server->disconnects, 0);

    // A sequenced datagram naming the node does not move it to the sender's port.
    Packet datagram(Packet::PACKET_NETWORK, 64);
    uint32_t v = id;
    datagram.doInt32(v);
    datagram.sequence = 1;
    datagram.doHeader();
    int ack = 0;
    datagram.doUInt(ack);
    attacker->connection->sendRaw(&datagram, server->connection->address);
    server->service();
    EXPECT_TRUE(server->getNode(0)->address.equals(home));

    // The node's own goodbye still counts.
    client->disconnectNode(client->getNode(0), true);
    server->service();
    EXPECT_EQ(server->getNodeCount(), 0);
    EXPECT_EQ(server->disconnects, 1);
}

// Ten thousand junk datagrams from a stranger leave a few lines in the log,
// and what reaches the screen has no control bytes.
TEST_F(HostilePeerTest, FloodOfJunkKeepsTheLogSmall)
{
    size_t before = logText().size();
    std::string junk = "SERVER\x1b[2J\r\nfailure\x07" + std::string(600, 'A');
    for (int i = 0; i < 10000; ++i) {
        switch (i % 4) {
        case 0:
        case 1:
            sendSpecial(NetHost::SPECIAL_MESSAGE, [&junk](Packet& p) { p.doUString(junk); },
                        server->connection->address);
            break;
        case 2:
            sendSpecial(NetHost::SPECIAL_DISCONNECT, [i](Packet& p) { uint32_t v = i; p.doInt32(v); },
                        server->connection->address);
            break;
        default:
            sendSpecial(NetHost::SPECIAL_CONNECT, [](Packet& p) { std::string name(40, 'K'); p.doUString(name); },
                        server->connection->address);
        }
        if (i % 500 == 499)
            server->service();
    }
    server->service();
    EXPECT_EQ(server->getNodeCount(), 1);
    size_t grown = logText().size() - before;
    EXPECT_LT(grown, 4096u) << logText().substr(before);
    EXPECT_LE(server->messages.size(), 3u);
    for (const std::string& text : server->messages) {
        for (char c : text)
            EXPECT_GE(static_cast<unsigned char>(c), 32) << text;
        EXPECT_LE(text.size(), NetHost::MESSAGE_TEXT_BOUND);
    }
    EXPECT_NE(logText().find("MESSAGE from 127.0.0.1:"), std::string::npos);
    EXPECT_NE(logText().find("SERVER\\x1b[2J\\x0d\\x0afailure\\x07"), std::string::npos) << "escaped in the log";
    // A second later the stranger is heard again.
    advance(1.5);
    sendSpecial(NetHost::SPECIAL_MESSAGE, [](Packet& p) { std::string t = "hello"; p.doUString(t); },
                server->connection->address);
    server->service();
    EXPECT_EQ(server->messages.back(), "hello");
}
