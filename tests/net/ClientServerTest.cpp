#include "engine/KeyCode.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/RPC.h"
#include "engine/RuntimeClassManager.h"
#include "net/NetConnection.h"
#include "net/Node.h"
#include "net/QelNetwork.h"
#include "support/HeldConnection.h"
#include "support/SessionFixture.h"
#include <gtest/gtest.h>

namespace {

using SessionTest = SessionFixture;

TestShip* shipOf(NetRole& role, uint32_t owner)
{
    return static_cast<TestRoot*>(role.root)->findShip(owner);
}

// The whole path: joining, full state, spawns, calls both ways, shared random
// numbers, deletion and leaving; after every frame each client's copy state
// equals the server's.
TEST_F(SessionTest, ClientsReplicateObjectsStateAndCallsEveryNetworkTick)
{
    startServer();
    TestClient* a = addClient("Pilot");
    TestClient* b = nullptr;
    runUntilLoaded();
    EXPECT_EQ(server->getNodeCount(), 1);
    EXPECT_NE(logText().find("Sending initial client state: "), std::string::npos);
    EXPECT_EQ(shipOf(*a, 0)->loaded, 1) << "the objects of the first message hear that they are loaded";
    for (int f = 1; f <= 400; ++f) {
        switch (f) {
        case 60: as(*a, [&] { shipOf(*a, a->hostUID)->rpc_server_steer(-25.0f); }); break;
        case 90: as(*server, [&] { rootOf(*server)->server_addShip(7.0f, 0); }); break;
        case 120:
            as(*server, [&] {
                for (auto& [id, o] : server->objectMap)
                    if (auto* ship = dynamic_cast<TestShip*>(o))
                        ship->rpc_local_jolt();
            });
            break;
        case 150: b = addClient("Pilot"); break;
        case 200: as(*server, [&] { shipOf(*server, 0)->destroy(); }); break;
        case 250: as(*b, [&] { shipOf(*b, b->hostUID)->rpc_server_steer(40.0f); }); break;
        case 300: removeClient(b); b = nullptr; break;
        default: break;
        }
        frame();
        expectSameState(*a);
        if (b && !b->bFirstMessage)
            expectSameState(*b);
        if (HasFatalFailure())
            return;
    }
    TestRoot* root = rootOf(*server);
    EXPECT_EQ(root->joins, 2);
    EXPECT_EQ(root->leaves, 1);
    EXPECT_EQ(server->getNodeCount(), 1);
    EXPECT_EQ(server->objectMap.size(), 3u) << "the root, Pilot's ship and the ship added later";
    TestShip* mine = shipOf(*a, a->hostUID);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->name, "Pilot");
    EXPECT_EQ(a->quitReason, 0);
}

TEST_F(SessionTest, TheSecondPlayerOfTheSameNameGetsANumber)
{
    startServer();
    TestClient* a = addClient("Pilot");
    TestClient* b = addClient("Pilot");
    runUntilLoaded();
    EXPECT_EQ(shipOf(*server, a->hostUID)->name, "Pilot");
    EXPECT_EQ(shipOf(*server, b->hostUID)->name, "Pilot-1");
    expectSameState(*a);
    expectSameState(*b);
}

TEST_F(SessionTest, TheClientKnocksOnceASecondUntilAccepted)
{
    auto* c = new TestClient("Pilot");
    clients.emplace_back(c);
    auto* held = new HeldConnection(NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 0));
    held->bHold = true;
    c->connection = held;
    c->bOwnsConnection = true;
    c->start(NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 99));
    for (int i = 0; i < 350; ++i)
        frame(0.01);
    EXPECT_EQ(held->held.size(), 4u) << "at 0, 1, 2 and 3 seconds";
    EXPECT_NE(logText().find("Connecting to 127.0.0.1:99"), std::string::npos);
}

// A connection that does not hear the first datagram sent to it, nor any
// before the engine time given.
class DeafConnection : public NetConnection {
public:
    DeafConnection(const NetAddress& local, double deafUntil) : NetConnection(local), deafUntil(deafUntil) {}
    int dropped = 0;

protected:
    UdpSocket::Receive fetch(uint8_t* buffer, int capacity, int& length, NetAddress& from, int& error) override
    {
        UdpSocket::Receive got = NetConnection::fetch(buffer, capacity, length, from, error);
        if (got != UdpSocket::Receive::Datagram || (dropped > 0 && QelNetwork::now() >= deafUntil))
            return got;
        ++dropped;
        return UdpSocket::Receive::Nothing;
    }

private:
    double deafUntil;
};

// The server's answers to the client's knocks are lost: the first one, or
// all of them for longer than a silent node lives. Each knock, one a second,
// is answered again for the node already made, which lives on while its
// peer knocks; the client joins that node and takes its messages from the
// first on: the whole world, its own ship in it, and all that followed. The
// server keeps the one node and one join. (Without the second answer the
// client would knock until the node timed out and then join a new one.)
TEST_F(SessionTest, LostAcceptsAreSentAgainForTheSameNode)
{
    for (double deafSeconds : {0.0, 7.0}) {
        SCOPED_TRACE(deafSeconds);
        clients.clear();
        server.reset();
        startServer();
        size_t logStart = logText().size();
        auto* deaf = new DeafConnection(NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 0),
                                        QelNetwork::now() + deafSeconds);
        clients.push_back(std::make_unique<TestClient>("Pilot", NetHost::GAME_LOCAL));
        TestClient* c = clients.back().get();
        c->connection = deaf;
        c->bOwnsConnection = true;
        c->start(server->connection->address);
        qel->pQelNetwork->THEROLE = nullptr;
        runUntilLoaded(static_cast<int>((deafSeconds + 3.0) / 0.016));
        EXPECT_GT(deaf->dropped, 0);
        EXPECT_NE(logText().find("already exists", logStart), std::string::npos) << "a later knock found its node";
        EXPECT_EQ(server->getNodeCount(), 1);
        EXPECT_EQ(rootOf(*server)->joins, 1);
        // The messages sent before the client had its node come again one
        // request at a time.
        Node* out = server->getNode(0);
        Node* in = c->countNodes() == 1 ? c->getNode(0) : nullptr;
        ASSERT_NE(in, nullptr);
        auto caughtUp = [&] { return in->sequenceIn == out->sequenceOut && in->countArrived() == 0; };
        for (int i = 0; i < 2000 && !caughtUp(); ++i)
            frame();
        ASSERT_TRUE(caughtUp());
        // The same objects by id and class (the world came late, so what
        // moves on its own is behind by as much).
        EXPECT_EQ(c->objectMap.size(), server->objectMap.size());
        for (const auto& [id, object] : server->objectMap) {
            QelBase* twin = c->findObject(id);
            EXPECT_TRUE(twin && twin->getClass() == object->getClass()) << "object " << id;
        }
        EXPECT_NE(shipOf(*c, c->hostUID), nullptr);
        EXPECT_EQ(c->quitReason, 0);
    }
}

TEST_F(SessionTest, NoMoreKnockingOnceAccepted)
{
    startServer();
    TestClient* c = addClient();
    runUntilLoaded();
    EXPECT_GT(c->nextConnectTime, 999999.0);
    for (int i = 0; i < 100; ++i)
        frame(0.02);
    EXPECT_EQ(server->getNodeCount(), 1);
    EXPECT_EQ(logText().find("already exists"), std::string::npos);
}

TEST_F(SessionTest, APlaybackClientNeverKnocks)
{
    TestClient* c = addClient("Pilot", NetHost::GAME_PLAYBACK);
    for (int i = 0; i < 100; ++i)
        frame(0.02);
    EXPECT_EQ(c->getNodeCount(), 1);
    EXPECT_EQ(c->connection->getStatistics()->packetsOut, 0);
}

TEST_F(SessionTest, ControlAltXQuitsAtOnceAndOnlyOnANewPress)
{
    startServer();
    TestClient* c = addClient();
    runUntilLoaded();
    QelInput& input = *qel->pQelInput;
    // The modifier state is the input service's own reading of the devices.
    auto press = [&](bool bX, bool bControlAlt) {
        input.setKeyState(DIK_X, bX);
        input.poll();
        input.modifierState = bControlAlt ? QelInput::MODIFIER_CTRL_ALT : QelInput::MODIFIER_NONE;
        frame();
    };
    press(true, false);
    EXPECT_EQ(c->quitReason, 0);
    press(true, true);
    EXPECT_EQ(c->quitReason, 0) << "X was already down";
    press(false, true);
    press(true, true);
    EXPECT_EQ(c->quitReason, NetRole::QUIT_EMERGENCY);
    EXPECT_EQ(c->getQuitReasonText(), "Emergency exit requested.");
}

TEST_F(SessionTest, LosingTheServerQuitsWithDisconnected)
{
    startServer();
    TestClient* c = addClient();
    runUntilLoaded();
    server.reset();
    frame();
    EXPECT_EQ(c->quitReason, NetRole::QUIT_DISCONNECTED);
    EXPECT_EQ(c->getQuitReasonText(), "Disconnected from server.");
    EXPECT_NE(logText().find("SERVER stop"), std::string::npos);
}

TEST_F(SessionTest, ASilentServerTimesOut)
{
    startServer();
    TestClient* c = addClient();
    runUntilLoaded();
    auto silent = std::move(server);
    for (int i = 0; i < 60 && c->quitReason == 0; ++i)
        frame(0.1);
    EXPECT_EQ(c->quitReason, NetRole::QUIT_DISCONNECTED);
    server = std::move(silent);
}

// One machine's frames come far apart while its peer's go on, over UDP on
// loopback: a frame of the slow side alone takes in all that waited in its
// socket, and each side is silent to the other for at most one long frame.
class SlowMachineTest : public SessionTest {
protected:
    static constexpr double FRAME = 0.016;

    void startLanGame()
    {
        setEmulation(false);
        startServer(NetHost::GAME_LAN);
        client = addClient("Pilot", NetHost::GAME_LAN);
        runUntilLoaded();
    }
    // The server's frames go on for the given time while the client's machine
    // is stuck in one frame.
    void serverAloneFor(double seconds)
    {
        for (double t = 0.0; t < seconds; t += FRAME) {
            advance(FRAME);
            server->tick(qel->getTime(), FRAME);
        }
    }
    // The client's next frame, which has lasted the given time.
    void slowClientFrame(double gap)
    {
        double start = qel->getTime();
        serverAloneFor(gap);
        qel->timer.previousTime = start;
        client->tick(qel->getTime(), qel->getTime() - start);
    }
    // The client steers its ship and both machines play on at full speed
    // until the server's answer has come back. (Where the ships are is not
    // compared: each machine moves them by its own frames.)
    void expectPlaysOn(float speed)
    {
        TestShip* mine = shipOf(*client, client->hostUID);
        ASSERT_NE(mine, nullptr);
        as(*client, [&] { mine->rpc_server_steer(speed); });
        for (int i = 0; i < 60 && mine->vx != speed; ++i)
            frame(FRAME);
        EXPECT_EQ(mine->vx, speed) << "the server's answer to the steering came back";
        EXPECT_EQ(client->objectMap.size(), server->objectMap.size());
        EXPECT_EQ(client->quitReason, 0);
        EXPECT_EQ(server->getNodeCount(), 1);
    }

    TestClient* client = nullptr;
};

// Frames 0.5 s, 2 s and 4.5 s apart on the client, three of each, while the
// server runs at full speed: the client stays in the game and plays on.
TEST_F(SlowMachineTest, AClientWhoseFramesComeFarApartStaysInTheGame)
{
    startLanGame();
    float speed = 10.0f;
    for (double gap : {0.5, 2.0, 4.5}) {
        SCOPED_TRACE(gap);
        for (int i = 0; i < 3; ++i)
            slowClientFrame(gap);
        EXPECT_EQ(client->quitReason, 0);
        EXPECT_EQ(server->getNodeCount(), 1);
        expectPlaysOn(speed += 5.0f);
    }
}

// A stall of the whole machine, server and client alike, is no silence of
// either peer, however long it lasts.
TEST_F(SlowMachineTest, ALongFrameOfBothRolesDropsNeither)
{
    startLanGame();
    float speed = 10.0f;
    for (double gap : {0.5, 2.0, 4.5, 12.0}) {
        SCOPED_TRACE(gap);
        frame(gap);
        frame(gap);
        expectPlaysOn(speed += 5.0f);
    }
}

// A client that has stopped answering is dropped once 5 s have passed since
// the server last took in a fragment of it in order, and not before.
TEST_F(SlowMachineTest, AClientThatStopsAnsweringIsDroppedAfterFiveSeconds)
{
    startLanGame();
    // What the client sent in its last frame is taken in by the server's next.
    serverAloneFor(FRAME);
    ASSERT_EQ(server->getNodeCount(), 1);
    double heard = server->getNode(0)->lastReceiveTime;
    auto silence = [&] { return qel->getTime() - heard; };
    serverAloneFor(NetHost::NODE_TIMEOUT - 0.1 - silence());
    EXPECT_EQ(server->getNodeCount(), 1) << "silent for " << silence() << " s";
    serverAloneFor(0.2);
    EXPECT_EQ(server->getNodeCount(), 0) << "silent for " << silence() << " s";
}

// A client whose frames come 2 s apart still gives up on a server that has
// gone silent, on its first frame more than 5 s after it last heard it.
TEST_F(SlowMachineTest, ASlowClientStillDropsAServerThatHasGoneSilent)
{
    startLanGame();
    auto silent = std::move(server);
    frame(2.0);
    frame(2.0);
    EXPECT_EQ(client->quitReason, 0) << "silent for 4 s";
    frame(2.0);
    EXPECT_EQ(client->quitReason, NetRole::QUIT_DISCONNECTED) << "silent for 6 s";
    server = std::move(silent);
}

TEST_F(SessionTest, AFullServerSaysSo)
{
    startServer(NetHost::GAME_LAN, 1);
    addClient("Pilot", NetHost::GAME_LAN);
    TestClient* late = addClient("Late", NetHost::GAME_LAN);
    for (int i = 0; i < 20; ++i)
        frame(0.05);
    EXPECT_EQ(server->getNodeCount(), 1);
    EXPECT_EQ(late->getNodeCount(), 0);
    EXPECT_EQ(late->lastMessage, "Server is full.");
}

TEST_F(SessionTest, ANetworkGameTicksTheNetworkEveryFiftiethOfASecond)
{
    startServer(NetHost::GAME_LAN);
    TestClient* c = addClient("Pilot", NetHost::GAME_LAN);
    runUntilLoaded();
    int before = server->netTickCount;
    for (int i = 0; i < 100; ++i)
        frame(0.01);
    EXPECT_NEAR(server->netTickCount - before, 20, 1);
    expectSameState(*c);
}

TEST_F(SessionTest, AServerStartsFromASavedStateWithoutANewRoot)
{
    startServer();
    as(*server, [&] { rootOf(*server)->server_addShip(4.0f, 77); });
    Packet saved(Packet::PACKET_NETWORK, -1);
    as(*server, [&] { server->sendAllObjects(&saved); });
    saved.rewindToRead();

    TestServer restored;
    restored.connection = new NetConnection(NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 0));
    restored.bOwnsConnection = true;
    EXPECT_TRUE(restored.start(&saved));
    ASSERT_NE(restored.root, nullptr);
    EXPECT_EQ(rootOf(restored)->joins, 0) << "no start of a new session";
    ASSERT_EQ(restored.objectMap.size(), server->objectMap.size());
    for (auto& [id, object] : server->objectMap) {
        ASSERT_NE(restored.findObject(id), nullptr);
        EXPECT_EQ(copyState(restored, restored.findObject(id)), copyState(*server, object));
    }
    EXPECT_EQ(shipOf(restored, 77)->loaded, 1);

    // A saved state that cannot be read whole is refused, not fatal.
    std::vector<uint8_t> bytes(saved.getData(), saved.getData() + saved.getLength() / 2);
    Packet broken(Packet::PACKET_NETWORK, static_cast<int>(bytes.size()));
    broken.doBytes(bytes.data(), static_cast<int>(bytes.size()));
    broken.rewindToRead();
    TestServer other;
    other.connection = new NetConnection(NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 0));
    other.bOwnsConnection = true;
    EXPECT_FALSE(other.start(&broken));
    qel->pQelNetwork->THEROLE = nullptr;
}

// ---------------------------------------------------------------- hostile peers

class RogueTest : public SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        startServer();
        honest = addClient("Honest");
        rogue = addClient("Rogue");
        runUntilLoaded();
        rogueNode = server->findNodeByUID(rogue->hostUID);
        ASSERT_NE(rogueNode, nullptr);
        rogueShip = shipOf(*server, rogue->hostUID);
        ASSERT_NE(rogueShip, nullptr);
    }
    // What the rogue writes goes out with its next frame.
    void write(const std::function<void(Packet&)>& code)
    {
        as(*rogue, [&] { code(rogue->outgoingPacket); });
        frame();
        frame();
    }
    RPC* call(const char* name, int targetId)
    {
        RPC* c = RuntimeClassManager::getInstance().createByName<RPC>(name);
        c->target = rogue->findObject(targetId);
        return c;
    }
    void expectRogueDropped(const char* reason)
    {
        EXPECT_EQ(server->getNodeCount(), 1);
        EXPECT_EQ(server->findNodeByUID(rogue->hostUID), nullptr);
        EXPECT_EQ(rogue->quitReason, NetRole::QUIT_DISCONNECTED);
        EXPECT_EQ(rootOf(*server)->leaves, 1);
        EXPECT_NE(logText().find(reason), std::string::npos) << logText();
        EXPECT_EQ(honest->quitReason, 0);
        expectSameState(*honest);
    }

    TestClient* honest = nullptr;
    TestClient* rogue = nullptr;
    Node* rogueNode = nullptr;
    TestShip* rogueShip = nullptr;
};

TEST_F(RogueTest, ASpawnFromAClientIsRejectedAndTheClientDropped)
{
    size_t objects = server->objectMap.size();
    write([&](Packet& p) {
        rogue->writeCommand(&p, NetRole::CMD_SPAWNOBJ);
        const RuntimeClassRecord* record = &TestShip::classRecord;
        p.doClassID(record, QelBase::classRecord);
        int id = server->nextObjectUID;
        p.doUInt(id);
    });
    expectRogueDropped("a client may not send SPAWNOBJ");
    EXPECT_EQ(server->objectMap.size(), objects - 1) << "only the rogue's own ship is gone";
}

TEST_F(RogueTest, ANamedSpawnFromAClientIsRejected)
{
    write([&](Packet& p) {
        rogue->writeCommand(&p, NetRole::CMD_SPAWNNAMED);
        const RuntimeClassRecord* record = &TestShip::classRecord;
        p.doClassID(record, QelBase::classRecord);
        int id = 1;
        p.doUInt(id);
    });
    expectRogueDropped("a client may not send SPAWNNAMED");
    EXPECT_EQ(server->root->getClass(), &TestRoot::classRecord);
}

TEST_F(RogueTest, ACopyFromAClientIsRejected)
{
    uint32_t honestShipId = static_cast<uint32_t>(shipOf(*server, honest->hostUID)->objectUID);
    float vx = shipOf(*server, honest->hostUID)->vx;
    write([&](Packet& p) {
        rogue->writeCommand(&p, NetRole::CMD_COPYOBJ);
        int id = static_cast<int>(honestShipId);
        p.doUInt(id);
        shipOf(*rogue, honest->hostUID)->netCopy(&p);
    });
    expectRogueDropped("a client may not send COPYOBJ");
    EXPECT_EQ(shipOf(*server, honest->hostUID)->vx, vx);
}

TEST_F(RogueTest, ACallAClientMayNotSendIsRejected)
{
    TestShip* target = shipOf(*server, honest->hostUID);
    float vx = target->vx;
    write([&](Packet&) {
        std::unique_ptr<RPC> c(call("_7e572003", target->objectUID));
        rogue->sendRPC(c.get());
    });
    expectRogueDropped("a client may not send _7e572003");
    EXPECT_EQ(target->vx, vx) << "the speed call did not run";
}

TEST_F(RogueTest, ACallOnAnUnknownTargetIsOnlyDropped)
{
    int before = server->getNodeCount();
    write([&](Packet& p) {
        rogue->writeCommand(&p, NetRole::CMD_RPC);
        const RuntimeClassRecord* record = RuntimeClassManager::getInstance().findByName("_7e572004");
        p.doClassID(record, RPC::classRecord);
        int missing = 9999;
        p.doUInt(missing);
        float speed = 1.0f;
        p.doFloat16(speed);
    });
    EXPECT_EQ(server->getNodeCount(), before);
    EXPECT_EQ(rogue->quitReason, 0);
    EXPECT_NE(logText().find("call _7e572004 refused"), std::string::npos);
}

// A client leaves a server whose stream it cannot follow, and says why.
TEST_F(RogueTest, AClientLeavesAServerThatSendsWhatCannotBeFollowed)
{
    struct Case { const char* reason; std::function<void(Packet&)> write; };
    const Case cases[] = {
        {"Could not find object ID 4242",
         [&](Packet& p) {
             server->writeCommand(&p, NetRole::CMD_COPYOBJ);
             int id = 4242;
             p.doUInt(id);
         }},
        {"ID should be",
         [&](Packet& p) {
             server->writeCommand(&p, NetRole::CMD_SPAWNOBJ);
             const RuntimeClassRecord* record = &TestShip::classRecord;
             p.doClassID(record, QelBase::classRecord);
             int id = server->nextObjectUID + 5;
             p.doUInt(id);
         }},
        {"which is taken",
         [&](Packet& p) {
             server->writeCommand(&p, NetRole::CMD_SPAWNNAMED);
             const RuntimeClassRecord* record = &TestShip::classRecord;
             p.doClassID(record, QelBase::classRecord);
             int id = 1;
             p.doUInt(id);
         }},
        {"a call of no known class",
         [&](Packet& p) {
             server->writeCommand(&p, NetRole::CMD_RPC);
             int index = 100000;
             p.doUInt(index);
         }},
    };
    for (const Case& c : cases) {
        TestClient* victim = addClient("Victim");
        runUntilLoaded();
        as(*server, [&] { c.write(server->outgoingPacket); });
        frame();
        EXPECT_EQ(victim->quitReason, NetRole::QUIT_DISCONNECTED) << c.reason;
        EXPECT_EQ(victim->getNodeCount(), 0) << c.reason;
        EXPECT_NE(logText().find(c.reason), std::string::npos) << c.reason;
        frame();
        removeClient(victim);
        // The others saw the same broken message; they leave too.
        for (auto& other : clients)
            EXPECT_EQ(other->quitReason, NetRole::QUIT_DISCONNECTED);
        clients.clear();
        frame();
        frame();
        EXPECT_EQ(server->getNodeCount(), 0);
    }
}

}
