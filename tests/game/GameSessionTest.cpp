#include "app/Global.h"
#include "engine/Packet.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/Utilities.h"
#include "game/ClientRole.h"
#include "game/GameController.h"
#include "game/GameSessionRoles.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "menus/MessageViewer.h"
#include "net/ContextNetManager.h"
#include "net/MasterServerMessages.h"
#include "net/QelNetwork.h"
#include "player/PlayerObject.h"
#include "platform/NullGraphicsDevice.h"
#include "platform/UdpSocket.h"
#include "render/FontQuad.h"
#include "text/Language.h"
#include "support/GeneratedArchive.h"
#include "support/GameSessionFixture.h"
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using CNM = ContextNetManager;

// Frames of an exact binary length, so that recorded and replayed times agree to the bit.
constexpr double FRAME = 1.0 / 64.0;

class GameSessionTest : public GameSessionFixture {
protected:
    CNM& make(int gameType, const CNM::NetSettings& settings = {})
    {
        manager = std::make_unique<CNM>(gameType, false, false, roles, settings);
        return *manager;
    }
    // One frame of the engine clock with the manager ticking its roles.
    void managerFrame(double dt = FRAME)
    {
        advance(dt);
        manager->tickContents(qel->getTime(), dt);
    }
    // A whole frame as the engine runs one: the keys read, the frame counted.
    void inputFrame()
    {
        qel->pQelInput->poll();
        ++qel->frameCount;
        managerFrame();
    }
    // Frames paced loosely on the real clock until the condition holds or the
    // real time runs out; the result is the condition's.
    bool pacedUntil(const std::function<bool()>& condition, double seconds)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition() && std::chrono::steady_clock::now() < end) {
            managerFrame(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    bool hasLine(const std::string& line) const
    {
        const auto& lines = manager->statusView->lines;
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    template <class Role> static Role* roleOf(const std::unique_ptr<SessionRole>& session)
    {
        auto* typed = dynamic_cast<RoleSession<Role>*>(session.get());
        return typed ? &typed->get() : nullptr;
    }

};

// The client's view of the game: every registered object by id, with its class
// and copy state, and the shared random generator.
std::string clientState(NetRole& role)
{
    std::vector<int> ids;
    for (auto& [id, object] : role.objectMap)
        ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    Packet p(Packet::PACKET_NETWORK, -1);
    NetRole* previous = qel->pQelNetwork->THEROLE;
    qel->pQelNetwork->THEROLE = &role;
    for (int id : ids) {
        QelBase* object = role.objectMap[id];
        const RuntimeClassRecord* kind = object->getClass();
        p.doInt32(id);
        p.doClassID(kind, QelBase::classRecord);
        object->netCopy(&p);
    }
    qel->pQelNetwork->THEROLE = previous;
    std::string state(reinterpret_cast<const char*>(p.getData()), static_cast<size_t>(p.getLength()));
    state.append(reinterpret_cast<const char*>(&role.random), sizeof role.random);
    return state;
}

std::string hexOf(const std::string& bytes)
{
    std::string out;
    for (unsigned char c : bytes)
        out += formatString("%02x ", c);
    return out;
}

void writeStates(const std::string& path, const std::vector<std::string>& states)
{
    std::ofstream out(path, std::ios::binary);
    for (const std::string& s : states) {
        uint32_t n = static_cast<uint32_t>(s.size());
        out.write(reinterpret_cast<const char*>(&n), 4);
        out.write(s.data(), n);
    }
}

std::vector<std::string> readStates(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> states;
    uint32_t n = 0;
    while (in.read(reinterpret_cast<char*>(&n), 4)) {
        std::string s(n, '\0');
        in.read(s.data(), n);
        states.push_back(std::move(s));
    }
    return states;
}

// Runs one test of this program in a fresh process, with the recording and
// the states it compares against; its exit status, or -1 when it did not end.
int runReplayChild(const std::string& test, const std::string& recording, const std::string& states)
{
    pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        setenv("KRT_REPLAY_RECORDING", recording.c_str(), 1);
        setenv("KRT_REPLAY_STATES", states.c_str(), 1);
        std::string filter = "--gtest_filter=" + test;
        execl("/proc/self/exe", "krt_tests", filter.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
}

TEST(GameRoles, TickPeriodFollowsTheGameType)
{
    const struct {
        int gameType;
        double period;
    } cases[] = {{0, 0.001}, {1, 0.001}, {2, 0.05}, {3, 0.05}, {4, 0.05}};
    for (const auto& c : cases)
        EXPECT_EQ(ServerRole::tickPeriodFor(c.gameType), c.period) << c.gameType;
}

TEST_F(GameSessionTest, OnePlayerGameStartsPlaysAndStopsWithTheGameRoles)
{
    CNM& m = make(CNM::GAME_LOCAL);
    EXPECT_EQ(m.state, CNM::STATE_WAIT_FOR_LOCAL_CLIENT);
    auto* server = roleOf<ServerRole>(m.server);
    auto* client = roleOf<ClientRole>(m.client);
    ASSERT_TRUE(server && client);
    EXPECT_EQ(server->tickPeriod, 0.001);
    EXPECT_EQ(client->tickPeriod, 0.001);
    EXPECT_EQ(server->maxConnections, 1);
    ASSERT_NE(server->root, nullptr) << "the server started with its root object";

    for (int i = 0; i < 20 && m.state != CNM::STATE_PLAY; ++i)
        managerFrame();
    ASSERT_EQ(m.state, CNM::STATE_PLAY);
    EXPECT_EQ(global->netManager, &m);
    const auto& notices = client->messageViewer->lines;
    std::string connected = "Connected to 127.0.0.1:" + std::to_string(server->connection->address.getPort());
    EXPECT_NE(std::find(notices.begin(), notices.end(), connected), notices.end());
    EXPECT_TRUE(client->messageViewer->bHidden) << "notices reach only the log";
    for (int i = 0; i < 5; ++i)
        managerFrame();
    ASSERT_NE(client->root, nullptr) << "the client has the server's root";
    EXPECT_EQ(client->root->getClass(), server->root->getClass());
    EXPECT_EQ(server->root->getClass(), &MyRootObject::classRecord) << "the game's root";
    EXPECT_FALSE(client->bFirstMessage);

    client->quitReason = CNM::QUIT_GAME_OVER;
    managerFrame();
    EXPECT_EQ(m.state, CNM::STATE_STOPPED);
    EXPECT_TRUE(hasLine("Game over."));
    EXPECT_TRUE(m.bDone);
    EXPECT_EQ(m.server, nullptr);
    EXPECT_EQ(m.client, nullptr);
}

// The client's network overlay is written in the tiny game font: without that
// font the overlay has no text, so the frame draws less.
TEST_F(GameSessionTest, ClientNetworkTextIsDrawnInTheTinyFont)
{
    CNM& m = make(CNM::GAME_LOCAL);
    auto* client = roleOf<ClientRole>(m.client);
    ASSERT_NE(client, nullptr);
    for (int i = 0; i < 30 && !client->root; ++i)
        managerFrame();
    ASSERT_NE(client->root, nullptr);
    FontQuad* tiny = global->fontTiny;
    ASSERT_NE(tiny, nullptr);
    auto drawsWith = [&](FontQuad* font, int debugLevel) {
        global->fontTiny = font;
        qel->debugLevel = debugLevel;
        int before = device->draws;
        client->render();
        return device->draws - before;
    };
    const int level = qel->debugLevel;
    int plain = drawsWith(tiny, level & ~NetRole::DEBUG_NETWORK);
    int noFont = drawsWith(nullptr, level | NetRole::DEBUG_NETWORK);
    int overlay = drawsWith(tiny, level | NetRole::DEBUG_NETWORK);
    global->fontTiny = tiny;
    qel->debugLevel = level;
    EXPECT_GT(overlay, noFont);
    EXPECT_GT(overlay, plain);
}

TEST_F(GameSessionTest, RoleRefusalsReachTheManagersLines)
{
    CNM& m = make(CNM::GAME_LOCAL);
    roleOf<ServerRole>(m.server)->onMessage("Server is full.");
    roleOf<ClientRole>(m.client)->onMessage("%s%n");
    EXPECT_TRUE(hasLine("SERVER failure: Server is full."));
    EXPECT_TRUE(hasLine("CLIENT failure: %s%n")) << "a peer's text is never a format";
    EXPECT_EQ(roleOf<ClientRole>(m.client)->messageViewer->lines.back(), "%s%n");
}

// During a game the master server talks to the host on the game's own socket:
// its datagrams go to the session manager, never into the game protocol.
TEST_F(GameSessionTest, MasterServerDatagramsGoToTheManager)
{
    setEmulation(false);
    UdpSocket master;
    ASSERT_EQ(master.create(), 0);
    ASSERT_EQ(master.bind(NetAddress::LOCALHOST, 0), 0);
    uint32_t ip;
    uint16_t masterPort = 0;
    master.localAddress(ip, masterPort);
    CNM::NetSettings settings;
    settings.masterServer = NetAddress::fromIpAndPort(NetAddress::LOCALHOST, masterPort);
    CNM& m = make(CNM::GAME_LOCAL, settings);
    auto* server = roleOf<ServerRole>(m.server);
    ASSERT_NE(server, nullptr);

    MasterServerMessages::Reply match;
    match.kind = MasterServerMessages::KIND_MATCH;
    match.bHost = true;
    match.peer = NetAddress::fromIpAndPort(0x0A000001, 4000);
    Packet reply(Packet::PACKET_NETWORK, -1);
    MasterServerMessages::writeReply(reply, match);
    ASSERT_EQ(master.sendTo(reply.getData(), reply.getLength(), NetAddress::LOCALHOST,
                            server->connection->address.getPort()),
              0);
    managerFrame();
    std::string log = logText();
    EXPECT_NE(log.find("Got in-game packet"), std::string::npos);
    EXPECT_NE(log.find("Sent probe to 10.0.0.1:4000."), std::string::npos);
    EXPECT_EQ(log.find("dropped"), std::string::npos);
    EXPECT_EQ(server->getNodeCount(), 0);
}

// A client records what it processes; the recording, played back in a fresh
// process through the session manager, gives the same client state tick by tick.
TEST_F(GameSessionTest, RecordedSessionReplaysIdenticallyInAFreshProcess)
{
    startServer(NetHost::GAME_LOCAL, 2);
    TestClient* client = addClient("Pilot");
    std::string recording = temp.file("session.net");
    ASSERT_TRUE(client->startRecording(recording));

    std::vector<std::string> states;
    for (int frameNumber = 0; frameNumber < 160; ++frameNumber) {
        frame(FRAME);
        if (frameNumber == 40)
            if (TestShip* mine = rootOf(*client)->findShip(client->hostUID))
                as(*client, [&] { mine->rpc_server_steer(-7.5f); });
        if (frameNumber % 25 == 10)
            as(*server, [&] { rootOf(*server)->findShip(0)->rpc_local_jolt(); });
        if (frameNumber == 90)
            addClient("Wingman");
        if (!client->bFirstMessage)
            states.push_back(clientState(*client));
    }
    client->stopRecording();
    ASSERT_GT(states.size(), 100u);
    ASSERT_NE(states.front(), states.back()) << "the game moved";
    std::string expected = temp.file("states.bin");
    writeStates(expected, states);

    EXPECT_EQ(runReplayChild("GameSessionTest.ReplayChild", recording, expected), 0)
        << "the replay differed; see the child's output above";
}

// The fresh process of the test above; skipped when run on its own.
TEST_F(GameSessionTest, ReplayChild)
{
    const char* recording = std::getenv("KRT_REPLAY_RECORDING");
    const char* statesPath = std::getenv("KRT_REPLAY_STATES");
    if (!recording || !statesPath)
        GTEST_SKIP() << "runs as the second process of RecordedSessionReplaysIdenticallyInAFreshProcess";
    copyFile(recording, CNM::getNetRecordingPath());
    std::vector<std::string> expected = readStates(statesPath);
    ASSERT_FALSE(expected.empty());

    CNM& m = make(CNM::GAME_PLAYBACK);
    ASSERT_EQ(m.state, CNM::STATE_PLAY);
    auto* client = roleOf<ClientRole>(m.client);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->tickPeriod, 0.001) << "the recorded period";
    size_t tick = 0;
    for (int i = 0; i < 400 && m.state == CNM::STATE_PLAY; ++i) {
        managerFrame();
        if (m.state != CNM::STATE_PLAY || client->bFirstMessage)
            continue;
        ASSERT_LT(tick, expected.size() + 1);
        if (tick < expected.size()) {
            std::string state = clientState(*client);
            auto diff = std::mismatch(state.begin(), state.end(), expected[tick].begin(), expected[tick].end());
            ASSERT_TRUE(state == expected[tick]) << "tick " << tick << ": " << state.size() << " bytes against "
                                                 << expected[tick].size() << ", first difference at "
                                                 << (diff.first - state.begin()) << "\n"
                                                 << hexOf(state.substr(0, 64)) << "\n"
                                                 << hexOf(expected[tick].substr(0, 64));
        }
        ++tick;
    }
    // The tick of the last message ends the session before its state can be seen.
    EXPECT_EQ(tick + 1, expected.size());
    EXPECT_EQ(m.state, CNM::STATE_STOPPED);
    EXPECT_TRUE(hasLine("Playback finished."));
}

TEST_F(GameSessionTest, PlaybackOfAMissingOrForeignFileEndsWithItsReason)
{
    for (const std::string& content : {std::string(), std::string("not a recording at all")}) {
        if (!content.empty()) {
            temp.write("x", content);
            copyFile(temp.file("x"), CNM::getNetRecordingPath());
        }
        CNM& m = make(CNM::GAME_PLAYBACK);
        managerFrame();
        EXPECT_EQ(m.state, CNM::STATE_STOPPED) << content;
        EXPECT_TRUE(hasLine("Playback finished."));
    }
    EXPECT_NE(logText().find("Cannot play back"), std::string::npos);
}

namespace {
// Whether a broadcast datagram comes back to this machine: LAN discovery
// needs a network with a broadcast route.
bool broadcastLoopsBack()
{
    UdpSocket listener, sender;
    uint32_t ip;
    uint16_t port = 0;
    if (listener.create() || listener.setNonBlocking() || listener.bind(0, 0) || !listener.localAddress(ip, port) ||
        sender.create() || sender.setBroadcast(true) || sender.sendTo("x", 1, 0xFFFFFFFFu, port))
        return false;
    for (int i = 0; i < 200; ++i) {
        uint8_t buffer[8];
        int length, error;
        uint16_t from;
        if (listener.receiveFrom(buffer, sizeof buffer, length, ip, from, error) == UdpSocket::Receive::Datagram)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
}

// Two programs on one machine: the first finds no LAN game, becomes its host
// on the LAN port and waits; the second finds it by broadcast and joins.
TEST_F(GameSessionTest, LanPortSessionOfTwoProcesses)
{
    if (!broadcastLoopsBack())
        GTEST_SKIP() << "this machine has no broadcast route";
    setEmulation(false);
    enum Outcome { OK = 0, NEVER_HOSTED = 1, NEVER_PLAYED = 2, NO_REMOTE = 3 };
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        CNM& host = make(CNM::GAME_LAN);
        bool bHosting = pacedUntil([&] { return host.state == CNM::STATE_WAIT_FOR_REMOTE_CLIENT; }, 20.0);
        char ready = bHosting ? 1 : 0;
        if (write(fds[1], &ready, 1) != 1 || !bHosting)
            _exit(NEVER_HOSTED);
        close(fds[1]);
        if (!pacedUntil([&] { return host.state == CNM::STATE_PLAY; }, 20.0))
            _exit(NEVER_PLAYED);
        bool bTwo = pacedUntil([&] { return host.server && host.server->getClientCount() == 2; }, 5.0);
        pacedUntil([] { return false; }, 1.0);
        _exit(bTwo ? OK : NO_REMOTE);
    }
    close(fds[1]);
    char ready = 0;
    ASSERT_EQ(read(fds[0], &ready, 1), 1);
    close(fds[0]);
    ASSERT_EQ(ready, 1) << "the first program did not become the host";

    CNM& joining = make(CNM::GAME_LAN);
    EXPECT_TRUE(pacedUntil([&] { return joining.state == CNM::STATE_PLAY; }, 20.0));
    EXPECT_FALSE(joining.bHost);
    EXPECT_EQ(joining.server, nullptr);
    auto* client = roleOf<ClientRole>(joining.client);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->tickPeriod, 0.05);
    EXPECT_TRUE(pacedUntil([&] { return client->root != nullptr; }, 5.0)) << "the host's state arrived";
    EXPECT_EQ(client->getNodeCount(), 1);

    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), OK);
}

// A one-player game flown with the keyboard: the player closes the opening
// story pages with Escape, the ship enters, slides right, fires the railgun
// and stops. The client's recording, played back in a fresh
// process, ends in the state the client had.
TEST_F(GameSessionTest, RecordedFlightAndFireReplayToTheSameFinalState)
{
    CNM& m = make(CNM::GAME_LOCAL);
    auto* client = roleOf<ClientRole>(m.client);
    ASSERT_NE(client, nullptr);
    std::string recording = temp.file("flight.net");
    ASSERT_TRUE(client->startRecording(recording));
    QelInput& input = *qel->pQelInput;
    const int right = global->settings.keyBindings[PlayerInfo::BINDING_RIGHT * 2];
    const int fire = global->settings.keyBindings[PlayerInfo::BINDING_FIRE * 2];
    const struct {
        int frame;
        int key;
        bool bDown;
    } script[] = {{150, right, true}, {160, fire, true}, {190, right, false}, {260, fire, false}};

    std::vector<std::string> states;
    float startX = 0.0f;
    bool bFired = false;
    for (int frameNumber = 0; frameNumber < 360; ++frameNumber) {
        for (const auto& step : script)
            if (step.frame == frameNumber)
                input.setKeyState(step.key, step.bDown);
        // Escape taps while the pages stand, once their guard time is past.
        auto* shown = client->bFirstMessage ? nullptr : static_cast<MyRootObject*>(client->root);
        input.setKeyState(DIK_ESCAPE, shown && shown->contextOverlay && frameNumber >= 70 && frameNumber % 8 < 2);
        inputFrame();
        if (client->bFirstMessage)
            continue;
        states.push_back(clientState(*client));
        auto* root = static_cast<MyRootObject*>(client->root);
        PlayerInfo* player = root ? root->findPlayerInfo(client->hostUID) : nullptr;
        auto* ship = player ? static_cast<PlayerObject*>(player->ship.get()) : nullptr;
        ASSERT_NE(ship, nullptr);
        if (frameNumber == 149)
            startX = ship->basePosition.x;
        bFired |= root->gameController->playerBulletLayer->firstChild != nullptr;
        if (frameNumber == 359)
            EXPECT_GT(ship->basePosition.x, startX + 50.0f) << "the ship flew right";
    }
    client->stopRecording();
    EXPECT_TRUE(bFired);
    ASSERT_GT(states.size(), 300u);
    std::string expected = temp.file("flight-states.bin");
    writeStates(expected, states);

    EXPECT_EQ(runReplayChild("GameSessionTest.FinalStateReplayChild", recording, expected), 0)
        << "the replay ended elsewhere; see the child's output above";
}

// The fresh process of the test above; skipped when run on its own. While the
// player moves, the owner's client shows its own prediction where a playback
// follows the server, so only the state once the ship rests is compared.
TEST_F(GameSessionTest, FinalStateReplayChild)
{
    const char* recording = std::getenv("KRT_REPLAY_RECORDING");
    const char* statesPath = std::getenv("KRT_REPLAY_STATES");
    if (!recording || !statesPath)
        GTEST_SKIP() << "runs as the second process of RecordedFlightAndFireReplayToTheSameFinalState";
    copyFile(recording, CNM::getNetRecordingPath());
    std::vector<std::string> expected = readStates(statesPath);
    ASSERT_FALSE(expected.empty());

    CNM& m = make(CNM::GAME_PLAYBACK);
    auto* client = roleOf<ClientRole>(m.client);
    ASSERT_NE(client, nullptr);
    std::vector<std::string> seen;
    bool bRecordedPlayerShown = false;
    for (int i = 0; i < 800 && m.state == CNM::STATE_PLAY; ++i) {
        inputFrame();
        if (m.state == CNM::STATE_PLAY && !client->bFirstMessage) {
            seen.push_back(clientState(*client));
            // The recorded player is this machine's player again, so the HUD
            // shows its score and lives.
            auto* root = dynamic_cast<MyRootObject*>(client->root);
            bRecordedPlayerShown = bRecordedPlayerShown || (root && root->findPlayerInfo(client->hostUID));
        }
    }
    EXPECT_TRUE(bRecordedPlayerShown) << "the playback shows the recorded player as its own";
    EXPECT_EQ(m.state, CNM::STATE_STOPPED);
    // The tick of the last message ends the session before its state can be seen.
    ASSERT_EQ(seen.size() + 1, expected.size());
    const std::string& last = seen.back();
    const std::string& recorded = expected[seen.size() - 1];
    auto diff = std::mismatch(last.begin(), last.end(), recorded.begin(), recorded.end());
    EXPECT_TRUE(last == recorded) << last.size() << " bytes against " << recorded.size()
                                  << ", first difference at " << (diff.first - last.begin());
}
