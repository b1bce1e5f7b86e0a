/*
 * Drives ContextNetManager through each of its game types against test doubles. A FakeFactory
 * records every role the manager asks it to start and hands back FakeRole objects whose
 * connection, quit reason and client count the test can set. A FakeMaster on a loopback UDP port
 * reads the manager's heartbeats and sends replies. The fixture points the manager's settings at
 * that master, builds managers with make, and advances all of them on one clock with run. The
 * tests then read state, status lines, sockets and the factory's records to check when roles are
 * made, how retries are timed and which socket each role borrows.
 */
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menus/MenuItemButton.h"
#include "menus/MessageViewer.h"
#include "menus/WorldMap.h"
#include "net/ContextNetManager.h"
#include "net/MasterServerMessages.h"
#include "net/SessionRole.h"
#include "net/SessionRoleFactory.h"
#include "platform/UdpSocket.h"
#include "render/Skin.h"
#include "support/EngineFixture.h"
#include "text/Language.h"
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
using MSM = MasterServerMessages;
using CNM = ContextNetManager;

// A role whose connection and quit reason the test sets.
class FakeRole : public SessionRole {
public:
    // Every role writes into the factory's trace vector, so tests can check the order of tick,
    // render and destruction across roles. The vector must outlive every role, which the fixture
    // ensures by clearing managers in TearDown.
    FakeRole(std::string nameIn, std::vector<std::string>& traceIn) : name(std::move(nameIn)), trace(traceIn) {}
    // Destruction is logged as well, so a trace also shows when the manager releases a role.
    ~FakeRole() override { trace.push_back("delete " + name); }
    void tick(double, double) override { trace.push_back("tick " + name); }
    void render() override { trace.push_back("render " + name); }
    bool hasNode() const override { return bNode; }
    int getQuitReason() const override { return quitReason; }
    // The printf-like markers let tests check that the manager shows this text unchanged instead
    // of formatting it. For example, quit reason 3 yields "Quit %s %n 3".
    std::string getQuitReasonText() const override { return "Quit %s %n " + std::to_string(quitReason); }
    int getClientCount() const override { return clients; }
    int getMaxClients() const override { return maxClients; }
    uint16_t getPort() const override { return port; }

    std::string name;
    std::vector<std::string>& trace;
    // Returned by hasNode. Tests set it to true to let the manager leave a waiting state, for
    // example STATE_WAIT_FOR_LOCAL_CLIENT to STATE_PLAY.
    bool bNode = false;
    // Returned by getQuitReason. Tests leave it at zero while a game runs and set a nonzero value
    // such as QUIT_GAME_OVER or 4 to make the manager stop.
    int quitReason = 0;
    int clients = 0;
    int maxClients = 0;
    uint16_t port = 0;
};

// Starts no real networking. Each start call builds a FakeRole, records the request in made and
// returns the role, so the manager owns it while the test keeps a raw pointer.
class FakeFactory : public SessionRoleFactory {
public:
    // One record per started role. It holds the arguments the manager passed so tests can assert
    // on them after the call.
    struct Made {
        std::string kind;
        int maxClients = 0;
        Connection connection;
        NetAddress server;
        bool bSilent = false;
        RoleArguments arguments;
        // Non-owning, because the manager holds the unique_ptr. It is valid only while the manager
        // keeps that role.
        FakeRole* role = nullptr;
    };

    std::unique_ptr<SessionRole> startServer(const RoleArguments& args, int maxClients, const Connection& connection,
                                             std::string& errorText) override
    {
        // Lets a test make a server start fail, with an error text and a null result.
        if (bRefuseServer) {
            errorText = "port in use";
            return nullptr;
        }
        auto role = make("server", args, connection);
        role->maxClients = maxClients;
        // make leaves maxClients at zero in the record, so it is filled in here from the argument:
        // 1 for a local game, 2 for two players, 3 from settings for an internet host.
        made.back().maxClients = maxClients;
        return role;
    }
    std::unique_ptr<SessionRole> startClient(const RoleArguments& args, const Connection& connection,
                                             const NetAddress& server, bool bSilent, std::string&) override
    {
        // A silent client is recorded under its own kind, so lastMade can tell a two-player game's
        // second client from its first.
        auto role = make(bSilent ? "client2" : "client", args, connection);
        made.back().server = server;
        made.back().bSilent = bSilent;
        return role;
    }
    std::unique_ptr<SessionRole> startPlayback(const RoleArguments& args, const std::string& path,
                                               std::string&) override
    {
        // Kept so a test can compare it with CNM::getNetRecordingPath.
        playbackPath = path;
        // An empty Connection is passed, so make gives the role the fallback port 40000.
        return make("playback", args, {});
    }

    // Searches newest first, so after several starts of one kind it returns the latest. Returns
    // null when no role of that kind was made.
    FakeRole* last(const std::string& kind) const
    {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (it->kind == kind)
                return it->role;
        return nullptr;
    }
    // Uses the same newest-first search but returns the whole record. The pointer points into
    // made, so the next push_back can invalidate it.
    const Made* lastMade(const std::string& kind) const
    {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (it->kind == kind)
                return &*it;
        return nullptr;
    }

    std::vector<Made> made;
    std::vector<std::string> trace;
    std::string playbackPath;
    bool bRefuseServer = false;

private:
    // Shared by all three start calls. The role's port comes from the borrowed socket when there
    // is one, otherwise it is 40000.
    std::unique_ptr<FakeRole> make(const std::string& kind, const RoleArguments& args, const Connection& connection)
    {
        auto role = std::make_unique<FakeRole>(kind, trace);
        uint32_t ip;
        // localAddress writes straight into role->port. Without a borrowed socket, or if that call
        // fails, the short-circuit yields 40000. That is why the one-player test expects its
        // client aimed at localhost:40000.
        role->port = connection.borrowed && connection.borrowed->localAddress(ip, role->port) ? role->port : 40000;
        // The record is pushed before returning, so the start calls can patch made.back() with
        // fields that make does not know.
        made.push_back({kind, 0, connection, NetAddress(), false, args, role.get()});
        return role;
    }
};

// The test's master server on 127.0.0.1.
class FakeMaster {
public:
    // Binding to port 0 lets the system pick a free port, which is read back into port so
    // settings.masterServer can point at it. The socket is non-blocking, so receiveAll stops when
    // the queue is empty instead of waiting.
    FakeMaster()
    {
        socket.create();
        socket.setNonBlocking();
        socket.bind(NetAddress::LOCALHOST, 0);
        uint32_t ip;
        socket.localAddress(ip, port);
    }
    NetAddress address() const { return NetAddress::fromIpAndPort(NetAddress::LOCALHOST, port); }

    // One datagram as decoded by receiveAll. heartbeat is filled only when kind is KIND_HEARTBEAT
    // and keeps its defaults for other kinds.
    struct Heard {
        NetAddress from;
        MSM::Heartbeat heartbeat;
        int kind = -1;
    };
    // Drains every datagram waiting on the socket. Datagrams without the master-server tag are
    // dropped, and only heartbeats have their body read.
    std::vector<Heard> receiveAll()
    {
        std::vector<Heard> out;
        uint8_t buffer[2048];
        int length, error;
        uint32_t ip;
        uint16_t fromPort;
        while (socket.receiveFrom(buffer, sizeof buffer, length, ip, fromPort, error) == UdpSocket::Receive::Datagram) {
            // The packet is sized to the datagram, filled with it and rewound, so the MSM readers
            // start at its first byte.
            Packet p(Packet::PACKET_NETWORK, length);
            p.doBytes(buffer, length);
            p.rewindToRead();
            Heard h;
            h.from = NetAddress::fromIpAndPort(ip, fromPort);
            if (!MSM::readTag(p))
                continue;
            h.kind = MSM::readKind(p);
            if (h.kind == MSM::KIND_HEARTBEAT)
                MSM::serializeHeartbeat(p, h.heartbeat);
            out.push_back(h);
        }
        return out;
    }
    void reply(const NetAddress& to, MSM::Reply reply, UdpSocket* from = nullptr)
    {
        // Sends from the master's own socket unless another one is given. A test uses that to
        // reply from the right IP but a different port and checks that the manager ignores it.
        Packet p(Packet::PACKET_NETWORK, -1);
        MSM::writeReply(p, reply);
        (from ? *from : socket).sendTo(p.getData(), p.getLength(), to.getIP(), to.getPort());
    }
    // The reply that completes registration. It also sets the period between heartbeats, 30.0 or
    // 4.0 in these tests.
    static MSM::Reply registered(double period)
    {
        MSM::Reply r;
        r.kind = MSM::KIND_REGISTERED;
        r.heartbeatPeriod = period;
        return r;
    }
    // bHost tells the receiving manager whether it hosts. The location is fixed, and its y of 0.5
    // is what the world-map test turns into a pushpin position.
    static MSM::Reply match(bool bHost, const NetAddress& peer)
    {
        MSM::Reply r;
        r.kind = MSM::KIND_MATCH;
        r.bHost = bHost;
        r.peer = peer;
        r.location = Vector3{0.25f, 0.5f, 0.75f};
        return r;
    }

    UdpSocket socket;
    uint16_t port = 0;
};

// The engine is started and language 0 selected before any manager exists. The player limit of 3
// later appears as the internet host server's maxClients.
class ContextNetManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        startEngine();
        qel->pLanguage->setCurrentLanguage(0);
        settings.masterServer = master.address();
        settings.playerName = "Pilot";
        settings.maxPlayers = 3;
    }
    void TearDown() override
    {
        // Managers are destroyed before the engine stops and while factory and master still exist,
        // so role destructors can still write into factory.trace.
        managers.clear();
        stopEngine();
        EngineFixture::TearDown();
    }

    // Managers are kept in creation order, and run ticks them in that order. All of them share one
    // factory, so lastMade sees roles from every manager.
    CNM& make(int gameType, bool bFriends = false, bool bDoNotMatch = false)
    {
        managers.push_back(std::make_unique<CNM>(gameType, bFriends, bDoNotMatch, factory, settings));
        return *managers.back();
    }
    // Runs every manager for the given time in steps of dt.
    void run(double seconds, double dt = 0.1)
    {
        // The end is pulled back by 1e-9 so rounding in repeated additions of dt never adds a
        // step: run(0.1) is one tick and run(5.0) is fifty. time carries over between calls, so
        // delays across several calls add up on one clock.
        for (double end = time + seconds - 1e-9; time < end;) {
            time += dt;
            for (auto& m : managers)
                m->tickContents(time, dt);
        }
    }
    // Matches a whole status line exactly, not a substring.
    static bool hasLine(const CNM& m, const std::string& line)
    {
        const auto& lines = m.statusView->lines;
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The manager's match socket seen at 127.0.0.1. The master receives datagrams from this
    // address, so replies aimed at the manager go here.
    static NetAddress socketAddress(const CNM& m)
    {
        uint32_t ip;
        uint16_t port = 0;
        m.matchSocket->localAddress(ip, port);
        return NetAddress::fromIpAndPort(NetAddress::LOCALHOST, port);
    }

    FakeMaster master;
    FakeFactory factory;
    CNM::NetSettings settings;
    std::vector<std::unique_ptr<CNM>> managers;
    double time = 0.0;
};
}

TEST_F(ContextNetManagerTest, OnePlayerGameStartsPlaysAndStops)
{
    // A local game is deleted when done and is not closed by Escape. It starts at once: a server
    // for one client on localhost, plus a client aimed at the factory's fallback port 40000.
    CNM& m = make(CNM::GAME_LOCAL);
    EXPECT_TRUE(m.bDeleteWhenDone);
    EXPECT_FALSE(m.bEscapeCloses);
    EXPECT_EQ(m.state, CNM::STATE_WAIT_FOR_LOCAL_CLIENT);
    const auto* server = factory.lastMade("server");
    const auto* client = factory.lastMade("client");
    ASSERT_TRUE(server && client);
    EXPECT_EQ(server->maxClients, 1);
    EXPECT_EQ(server->connection.host, "localhost");
    EXPECT_EQ(server->connection.borrowed, nullptr);
    EXPECT_EQ(server->arguments.applicationName, "KRT");
    EXPECT_EQ(server->arguments.version, 4.0);
    EXPECT_EQ(server->arguments.playerName, "Pilot");
    EXPECT_EQ(client->server, NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 40000));

    // Clearing the trace isolates one tick, showing the server is ticked before the client.
    factory.trace.clear();
    run(0.1);
    EXPECT_EQ(factory.trace, (std::vector<std::string>{"tick server", "tick client"}));
    // One tick after the client reports a connection, the state is STATE_PLAY.
    client->role->bNode = true;
    run(0.1);
    EXPECT_EQ(m.state, CNM::STATE_PLAY);
    run(0.1);
    EXPECT_FALSE(m.bShowMousePointer);
    factory.trace.clear();
    m.renderContents();
    EXPECT_EQ(factory.trace, (std::vector<std::string>{"render server", "render client"}));

    m.buttonCancel->click();
    run(0.1);
    EXPECT_FALSE(m.bDone) << "Cancel does nothing while connected";

    client->role->quitReason = CNM::QUIT_GAME_OVER;
    run(0.1);
    EXPECT_EQ(m.state, CNM::STATE_STOPPED);
    EXPECT_TRUE(m.bDone);
    EXPECT_TRUE(hasLine(m, "Quit %s %n 3")) << "the role's text is shown as it is";
    EXPECT_EQ(m.statusLine(0), "Stop.");
    EXPECT_EQ(m.server, nullptr);
    EXPECT_EQ(m.client, nullptr);
}

TEST_F(ContextNetManagerTest, TwoPlayerGameHasASilentSecondClient)
{
    // Two players give a server for two clients and a second, silent client that is ticked after
    // the first.
    CNM& m = make(CNM::GAME_LOCAL_TWO_PLAYERS);
    EXPECT_EQ(factory.lastMade("server")->maxClients, 2);
    ASSERT_NE(factory.lastMade("client2"), nullptr);
    EXPECT_TRUE(factory.lastMade("client2")->bSilent);
    factory.trace.clear();
    run(0.1);
    EXPECT_EQ(factory.trace, (std::vector<std::string>{"tick server", "tick client", "tick client2"}));
    // No role ever reports a connection, so within five seconds the manager gives up and, as a
    // local game, closes.
    run(5.0);
    EXPECT_EQ(m.state, CNM::STATE_STOPPED) << "no local connection within 5 s";
    EXPECT_TRUE(m.bDone);
}

TEST_F(ContextNetManagerTest, RegistrationIsTriedThreeTimesThreeSecondsApart)
{
    // bFriends is true, and the master never replies, so every heartbeat is an unanswered
    // registration attempt.
    CNM& m = make(CNM::GAME_INTERNET, true);
    EXPECT_EQ(m.state, CNM::STATE_REGISTER);
    EXPECT_EQ(m.statusLine(0), "Registering...");
    std::vector<double> heartbeatTimes;
    int unregistrations = 0;
    // 120 steps of 0.1 s cover 12 s: three attempts 3 s apart plus the last wait. Heartbeats are
    // read before each step, so a recorded time can trail the send by one step, hence the 0.11
    // tolerance.
    for (int i = 0; i < 120; ++i) {
        for (const auto& h : master.receiveAll()) {
            if (h.kind == MSM::KIND_UNREGISTER) {
                EXPECT_EQ(m.state, CNM::STATE_STOPPED);
                ++unregistrations;
                continue;
            }
            EXPECT_EQ(h.kind, MSM::KIND_HEARTBEAT);
            EXPECT_TRUE(h.heartbeat.bReplyRequested);
            EXPECT_TRUE(h.heartbeat.bFriendsGame);
            EXPECT_FALSE(h.heartbeat.bServerRunning);
            EXPECT_EQ(h.heartbeat.sessionId, m.sessionId);
            heartbeatTimes.push_back(time);
        }
        run(0.1);
    }
    // After three silent attempts the manager stops, releases its match socket, unregisters
    // exactly once and stays on screen.
    EXPECT_EQ(heartbeatTimes.size(), 3u);
    if (heartbeatTimes.size() == 3) {
        EXPECT_NEAR(heartbeatTimes[1] - heartbeatTimes[0], 3.0, 0.11);
        EXPECT_NEAR(heartbeatTimes[2] - heartbeatTimes[1], 3.0, 0.11);
    }
    EXPECT_TRUE(hasLine(m, "Attempt 1: No response."));
    EXPECT_TRUE(hasLine(m, "Attempt 2: No response."));
    EXPECT_TRUE(hasLine(m, "Attempt 3: No response."));
    EXPECT_TRUE(hasLine(m, "Try running the network wizard again."));
    EXPECT_EQ(m.state, CNM::STATE_STOPPED);
    EXPECT_FALSE(m.bDone) << "internet sessions stay on the screen";
    EXPECT_EQ(m.matchSocket, nullptr);
    EXPECT_EQ(unregistrations, 1);
}

TEST_F(ContextNetManagerTest, MasterErrorsAreShownAsTextAndOtherPortsIgnored)
{
    // The one registration heartbeat tells the test the manager's address.
    CNM& m = make(CNM::GAME_INTERNET);
    auto heard = master.receiveAll();
    ASSERT_EQ(heard.size(), 1u);

    // The impostor shares the master's IP but not its port.
    UdpSocket impostor;
    impostor.create();
    impostor.bind(NetAddress::LOCALHOST, 0);
    master.reply(heard[0].from, FakeMaster::registered(30.0), &impostor);
    run(0.2);
    EXPECT_EQ(m.state, CNM::STATE_REGISTER) << "same IP, other port";

    // The master's error text is shown after "Received error: " with its markers untouched, and
    // the manager stops.
    MSM::Reply error;
    error.kind = MSM::KIND_ERROR;
    error.errorText = "Version %s%n%n too old";
    master.reply(heard[0].from, error);
    run(0.2);
    EXPECT_EQ(m.state, CNM::STATE_STOPPED);
    EXPECT_TRUE(hasLine(m, "Received error: Version %s%n%n too old"));
}

TEST_F(ContextNetManagerTest, MatchedManagersHostAndJoin)
{
    // A map picture of 360 x 180: one unit per degree at scale 1.
    Skin mapPicture;
    // Registered as worldmap:0 so a match can place the pushpin on it.
    mapPicture.width = 360.0f;
    mapPicture.height = 180.0f;
    qel->pResourceManager->addResource("worldmap:0", &mapPicture);
    CNM& a = make(CNM::GAME_INTERNET);
    CNM& b = make(CNM::GAME_INTERNET);
    // Read before any reply, since match replies are sent to these addresses.
    NetAddress addressA = socketAddress(a), addressB = socketAddress(b);
    auto heard = master.receiveAll();
    ASSERT_EQ(heard.size(), 2u);
    // Both registration heartbeats are answered with a 30 s period, moving both managers to
    // STATE_WAIT_FOR_MATCH.
    for (const auto& h : heard)
        master.reply(h.from, FakeMaster::registered(30.0));
    run(0.2);
    EXPECT_EQ(a.state, CNM::STATE_WAIT_FOR_MATCH);
    EXPECT_EQ(b.state, CNM::STATE_WAIT_FOR_MATCH);
    EXPECT_TRUE(hasLine(a, "Successful registration!"));
    EXPECT_EQ(a.heartbeatPeriod, 30.0);

    // A match with an unusable peer is ignored.
    master.reply(addressA, FakeMaster::match(true, NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 0)));
    run(0.2);
    EXPECT_EQ(a.state, CNM::STATE_WAIT_FOR_MATCH);

    // a is told to host and b to join, each naming the other's match socket.
    master.reply(addressA, FakeMaster::match(true, addressB));
    master.reply(addressB, FakeMaster::match(false, addressA));
    run(0.2);
    EXPECT_EQ(a.state, CNM::STATE_WAIT_FOR_REMOTE_CLIENT);
    EXPECT_TRUE(a.bHost);
    EXPECT_TRUE(hasLine(a, "Matched with: " + addressB.toString()));
    EXPECT_TRUE(hasLine(a, "Game will be hosted on this computer."));
    ASSERT_NE(a.worldMap, nullptr);
    // Latitude 30 degrees (y = 0.5) on the map at half scale, 140 below the centre.
    EXPECT_NEAR(a.worldMap->pPushpin->position.y, -140.0f + 15.0f, 0.01f);
    const auto* hostServer = factory.lastMade("server");
    ASSERT_NE(hostServer, nullptr);
    // The host's server borrows the registered match socket, so the peer reaches it at the address
    // the master handed out.
    EXPECT_EQ(hostServer->connection.borrowed, a.matchSocket.get());
    EXPECT_EQ(hostServer->maxClients, 3);
    EXPECT_EQ(b.state, CNM::STATE_REMOTE_HOST);
    EXPECT_TRUE(hasLine(b, "Game is hosted remotely."));

    // The remote side waits 3 s before knocking, through its registered socket.
    run(2.8);
    EXPECT_EQ(b.state, CNM::STATE_REMOTE_HOST);
    run(0.4);
    // The remote client borrows b's match socket and aims at a's match address.
    EXPECT_EQ(b.state, CNM::STATE_WAIT_FOR_LOCAL_CLIENT);
    const auto* remoteClient = factory.lastMade("client");
    ASSERT_NE(remoteClient, nullptr);
    EXPECT_EQ(remoteClient->connection.borrowed, b.matchSocket.get());
    EXPECT_EQ(remoteClient->server, addressA);

    // The host's server sees the remote player: its own client follows.
    hostServer->role->bNode = true;
    hostServer->role->clients = 1;
    remoteClient->role->bNode = true;
    run(0.2);
    EXPECT_EQ(b.state, CNM::STATE_PLAY);
    EXPECT_EQ(a.state, CNM::STATE_WAIT_FOR_LOCAL_CLIENT);
    // The host's own client borrows no socket and aims at the port of the host's match socket.
    const auto* hostClient = factory.lastMade("client");
    EXPECT_EQ(hostClient->connection.borrowed, nullptr);
    EXPECT_EQ(hostClient->server.getPort(), addressA.getPort());
    hostClient->role->bNode = true;
    run(0.2);
    EXPECT_EQ(a.state, CNM::STATE_PLAY);

    // A host that is not full keeps telling the master server.
    master.receiveAll();
    // Only heartbeats from these 30 s are checked.
    run(30.0);
    auto beats = master.receiveAll();
    ASSERT_FALSE(beats.empty());
    // The last heartbeat says the server runs with one player and comes from the host's match
    // socket.
    EXPECT_TRUE(beats.back().heartbeat.bServerRunning);
    EXPECT_EQ(beats.back().heartbeat.players, 1);
    EXPECT_EQ(beats.back().from, addressA);
}

TEST_F(ContextNetManagerTest, StartAnywayHostsAfterTenSecondsWithoutAMatch)
{
    // A 4 s period makes the waiting heartbeats countable.
    CNM& m = make(CNM::GAME_INTERNET);
    for (const auto& h : master.receiveAll())
        master.reply(h.from, FakeMaster::registered(4.0));
    run(0.2);
    ASSERT_EQ(m.state, CNM::STATE_WAIT_FOR_MATCH);
    EXPECT_TRUE(m.buttonStartAnyway->bHidden);
    // At 9 s of waiting: two heartbeats, neither asking for a reply, and no "start anyway" offer
    // yet.
    run(9.0);
    EXPECT_FALSE(hasLine(m, "No suitable games found."));
    auto waiting = master.receiveAll();
    ASSERT_EQ(waiting.size(), 2u) << "heartbeats every 4 s while waiting";
    EXPECT_FALSE(waiting[0].heartbeat.bReplyRequested);
    EXPECT_FALSE(waiting[0].heartbeat.bServerRunning);
    // Ten seconds without a match bring the offer lines and reveal the button.
    run(1.0);
    EXPECT_TRUE(hasLine(m, "No suitable games found."));
    EXPECT_TRUE(hasLine(m, "or start playing anyway and be joined later."));
    EXPECT_FALSE(m.buttonStartAnyway->bHidden);
    EXPECT_EQ(m.state, CNM::STATE_WAIT_FOR_MATCH);
    // Clicking it makes this manager host on its own match socket.
    m.buttonStartAnyway->click();
    run(0.1);
    EXPECT_TRUE(m.bHost);
    EXPECT_EQ(m.state, CNM::STATE_WAIT_FOR_LOCAL_CLIENT);
    EXPECT_EQ(factory.lastMade("server")->connection.borrowed, m.matchSocket.get());
}

TEST_F(ContextNetManagerTest, DoNotMatchHostsRightAfterRegistering)
{
    // bDoNotMatch is carried in every heartbeat. Once registered, the manager hosts at once
    // instead of waiting for a match.
    CNM& m = make(CNM::GAME_INTERNET, false, true);
    for (const auto& h : master.receiveAll()) {
        EXPECT_TRUE(h.heartbeat.bDoNotMatch);
        master.reply(h.from, FakeMaster::registered(30.0));
    }
    run(0.2);
    EXPECT_TRUE(m.bHost);
    EXPECT_EQ(m.state, CNM::STATE_WAIT_FOR_LOCAL_CLIENT);
}

TEST_F(ContextNetManagerTest, HostingFallsBackToTheLanPort)
{
    {
        // A LAN game first knocks with a client on port 23016 through the match socket.
        CNM& m = make(CNM::GAME_LAN);
        EXPECT_EQ(m.state, CNM::STATE_WAIT_FOR_LOCAL_CLIENT);
        const auto* knocking = factory.lastMade("client");
        ASSERT_NE(knocking, nullptr);
        EXPECT_EQ(knocking->server, NetAddress::fromIpAndPort(0xFFFFFFFFu, 23016));
        EXPECT_EQ(knocking->connection.borrowed, m.matchSocket.get());
        // Nothing answers. Just past 5 s the client is dropped and a server for four clients opens
        // on port 23016.
        run(4.9);
        EXPECT_EQ(m.state, CNM::STATE_WAIT_FOR_LOCAL_CLIENT);
        run(0.2);
        EXPECT_EQ(m.state, CNM::STATE_WAIT_FOR_REMOTE_CLIENT);
        EXPECT_TRUE(hasLine(m, "No replies. Creating server..."));
        EXPECT_EQ(m.client, nullptr);
        const auto* server = factory.lastMade("server");
        ASSERT_NE(server, nullptr);
        EXPECT_EQ(server->maxClients, 4);
        EXPECT_EQ(server->role->getPort(), 23016);
        EXPECT_FALSE(m.buttonTryAgain->bHidden);
        // Sixty more seconds change nothing.
        run(60.0);
        EXPECT_EQ(m.state, CNM::STATE_WAIT_FOR_REMOTE_CLIENT) << "a LAN host waits without a timeout";
        // A node reaching the server makes the manager add its own client on 23016.
        server->role->bNode = true;
        run(0.1);
        EXPECT_EQ(m.state, CNM::STATE_WAIT_FOR_LOCAL_CLIENT);
        EXPECT_EQ(factory.lastMade("client")->server.getPort(), 23016);

        // "Try again" searches anew.
        factory.lastMade("client")->role->bNode = false;
        // Forcing STOPPED and showing the button lets the test click it without waiting for a real
        // stop.
        m.state = CNM::STATE_STOPPED;
        m.buttonTryAgain->bHidden = m.buttonTryAgain->bDisabled = false;
        m.buttonTryAgain->click();
        run(0.1);
        EXPECT_EQ(m.state, CNM::STATE_WAIT_FOR_LOCAL_CLIENT);
        EXPECT_FALSE(m.bHost);
    }
    // Destroys the first LAN manager and its roles before the port-conflict case.
    managers.clear();

    // A port that is taken stops the attempt with a line, not the program.
    UdpSocket holder;
    holder.create();
    // Port 23016 is taken first, so the server start after 5 s fails. The manager stops with the
    // error name in a line and stays on screen.
    ASSERT_EQ(holder.bind(0, 23016), 0);
    CNM& m = make(CNM::GAME_LAN);
    run(5.1);
    EXPECT_EQ(m.state, CNM::STATE_STOPPED);
    EXPECT_TRUE(hasLine(m, "Could not open UDP port 23016: EADDRINUSE"));
    EXPECT_FALSE(m.bDone);
}

TEST_F(ContextNetManagerTest, PlaybackPlaysTheRecordingAndStopsOnItsQuit)
{
    // Playback starts in STATE_PLAY straight away, asking the factory for the recording path.
    CNM& m = make(CNM::GAME_PLAYBACK);
    EXPECT_EQ(m.state, CNM::STATE_PLAY);
    EXPECT_EQ(factory.playbackPath, CNM::getNetRecordingPath());
    EXPECT_NE(factory.playbackPath.find("crash.KRT.net"), std::string::npos);
    FakeRole* role = factory.last("playback");
    role->bNode = true;
    run(0.1);
    // Any nonzero quit reason stops playback, but it stays on screen until Cancel is clicked.
    role->quitReason = 4;
    run(0.1);
    EXPECT_EQ(m.state, CNM::STATE_STOPPED);
    EXPECT_TRUE(hasLine(m, "Quit %s %n 4"));
    EXPECT_FALSE(m.bDone);
    m.buttonCancel->click();
    run(0.1);
    EXPECT_TRUE(m.bDone);
}

TEST_F(ContextNetManagerTest, InGameMatchSendsAProbeAndAnEarlyHeartbeat)
{
    // The manager has run for one second before the in-game packet arrives.
    CNM& m = make(CNM::GAME_INTERNET);
    run(1.0);
    FakeMaster peer;
    Packet p(Packet::PACKET_NETWORK, -1);
    MSM::Reply match = FakeMaster::match(true, peer.address());
    MSM::writeReply(p, match);
    p.rewindToRead();
    // A match read during play makes the manager schedule its next heartbeat 5 s ahead and send a
    // four-byte datagram to the peer's address.
    m.onInGameMasterServerPacket(p);
    EXPECT_DOUBLE_EQ(m.nextHeartbeat, time + 5.0);
    uint8_t buffer[64];
    int length = 0, error;
    uint32_t ip;
    uint16_t port;
    ASSERT_EQ(peer.socket.receiveFrom(buffer, sizeof buffer, length, ip, port, error), UdpSocket::Receive::Datagram);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + length), (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE}));
    // A later scheduleHeartbeat brings it to one second from now.
    m.scheduleHeartbeat();
    EXPECT_DOUBLE_EQ(m.nextHeartbeat, time + 1.0);
}

TEST_F(ContextNetManagerTest, NetworkGamesTickWhileInTheBackground)
{
    struct Case {
        int gameType;
        bool bTickWhilePaused;
    };
    // Only LAN and internet games keep ticking while paused.
    const Case cases[] = {{CNM::GAME_LOCAL, false},
                          {CNM::GAME_LOCAL_TWO_PLAYERS, false},
                          {CNM::GAME_LAN, true},
                          {CNM::GAME_INTERNET, true},
                          {CNM::GAME_PLAYBACK, false}};
    for (const Case& c : cases) {
        CNM& m = make(c.gameType);
        // The flag is preset to the opposite value so that onEnter(true) must change it.
        qel->bTickWhilePaused = !c.bTickWhilePaused;
        m.onEnter(true);
        EXPECT_EQ(qel->bTickWhilePaused, c.bTickWhilePaused) << c.gameType;
        managers.clear();
    }
    // The recording file lives in the user data folder.
    EXPECT_EQ(CNM::getNetRecordingPath(), temp.userDataFolder() + "crash.KRT.net");
}

TEST_F(ContextNetManagerTest, ATakenInternetPortStopsWithALine)
{
    UdpSocket holder;
    holder.create();
    // Binding to port 0 lets the system pick a free port, which becomes settings.internetPort so
    // the manager's own bind fails.
    ASSERT_EQ(holder.bind(0, 0), 0);
    uint32_t ip;
    holder.localAddress(ip, settings.internetPort);
    // With the port taken, the manager stops during construction and sends nothing to the master.
    CNM& m = make(CNM::GAME_INTERNET);
    EXPECT_EQ(m.state, CNM::STATE_STOPPED);
    EXPECT_TRUE(hasLine(m, "Could not open UDP port " + std::to_string(settings.internetPort) + ": EADDRINUSE"));
    EXPECT_TRUE(master.receiveAll().empty());
}
