// Fuzz targets for the network's readers of outside data: the host protocol's
// datagram parser and the replication role's message reader. Built into the
// unit tests, where their seed corpora are replayed, and, with KRT_FUZZ_ENTRY
// naming one of the two, into a libFuzzer executable of its own (KRT_FUZZ in
// the top CMakeLists.txt).
//
// Both run a session of a server and a client role over the emulated local
// connection. Byte 0 of the input picks the side; the rest is what arrives.
//   fuzzHostDatagram: bit 0 set: the datagram is received by the server from
//     its client's address with the client's id put in front (so the fuzzer
//     need not find it); clear: received as it is. Bit 1: received by the
//     client from the server instead.
//   fuzzRoleMessage: bit 0 set: one message from the client to the server;
//     clear: from the server to the client; carried whole by the host protocol.
//     The session then runs a few frames, ticked and drawn, and is released;
//     every input meets the same fresh session, so that a crash replays from
//     its file alone. A kept session would buy little: nearly every altered
//     message ends the session it meets (the client leaves or is dropped),
//     and what a kept one gathers (objects, queued calls, the game's time)
//     reaches the next input. A fresh session is cheap instead (its packets
//     and receive buffers are not cleared).
//   fuzzGameRoleMessage: the same between the game's own ServerRole and
//     ClientRole, whose root is the game's and whose client keeps its notices.
//     Byte 0 of the form 0xB8 | boss << 1 | side, boss 1 to 3, meets a session
//     played into a late boss wave (the crab, the mother hen, the egg cannon)
//     instead of the first wave's story pages. Playing into the wave takes
//     long, so each boss has a session of its own, kept between inputs on its
//     own clock whatever ran in between: a client that an input made leave is
//     replaced, and the session is made anew when its server ended or after a
//     few hundred inputs.
// In the fuzzer executables, the coverage of making a session is forgotten
// before each message: it is the same for every input.
#include "app/Global.h"
#include "engine/Console.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RuntimeClassManager.h"
#include "engine/Utilities.h"
#include "engine/ServerScope.h"
#include "game/ClientRole.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "game/ServerRole.h"
#include "net/NetConnection.h"
#include "net/QelNetwork.h"
#include "fuzz/FuzzCoverage.h"
#include "fuzz/NetFuzzOutcome.h"
#include "support/SessionDoubles.h"
#include "support/NullEngine.h"
#include "support/TempFolder.h"
#include <cstdint>
#include <cstdlib>
#include <array>
#include <memory>
#include <vector>

int fuzzHostDatagram(const uint8_t* data, size_t size);
int fuzzRoleMessage(const uint8_t* data, size_t size);
int fuzzGameRoleMessage(const uint8_t* data, size_t size);
void releaseNetFuzzWorld();
NetRole* netFuzzTestClient();
NetRole* netFuzzGameClient();
// The client of the game session at a boss wave (1 to 3, see above).
NetRole* netFuzzGameClientAtBoss(int boss);
// The game's roles build a controller with its starfield and HUD, which need
// the program's pictures and fonts: the caller says how to load them (the
// fuzzer executables load the generated archive).
void (*netFuzzLoadResources)() = nullptr;

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

NetConnection* localConnection() { return new NetConnection(NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 0)); }

// The roles of the tests, and the game's own.
// Loads the program's resources when the caller gave a way: a message may make
// any registered class, and the game's scenes and contexts read them.
void loadResources()
{
    if (netFuzzLoadResources)
        netFuzzLoadResources();
}

struct TestRoles {
    static void prepare() { loadResources(); }
    static std::unique_ptr<Server> makeServer() { return std::make_unique<TestServer>(NetHost::GAME_LOCAL, 4); }
    static std::unique_ptr<Client> makeClient() { return std::make_unique<TestClient>("Fuzz"); }
};

struct GameRoles {
    static void prepare() { loadResources(); }
    static std::unique_ptr<Server> makeServer()
    {
        return std::make_unique<ServerRole>(PRODUCT_CODE, 4.0, "Host", NetHost::GAME_LOCAL, 4);
    }
    static std::unique_ptr<Client> makeClient()
    {
        return std::make_unique<ClientRole>(PRODUCT_CODE, 4.0, "Fuzz", NetHost::GAME_LOCAL);
    }
};

// The late boss waves a game session can be played into, by their index in
// the campaign: the third crab, the mother hen and the egg cannon.
constexpr int BOSS_WAVES[] = {89, 29, 119};
constexpr uint8_t BOSS_MARK = 0xB8;
// The frames a boss wave is played on once it runs, so that the boss is in.
constexpr int BOSS_ENTRY_FRAMES = 1024;
constexpr int WAVE_START_FRAMES = 1024;
constexpr int SPARE_LIVES = 99;

// The boss session byte 0 of a game message asks for; 0 for the first wave.
int bossOf(uint8_t first) { return (first & 0xF8) == BOSS_MARK ? (first >> 1) & 3 : 0; }

// A server and its connected client, and the time they run at.
struct FuzzSession {
    std::unique_ptr<Server> server;
    std::unique_ptr<Client> client;
    double clock = 0.0;
    int inputs = 0;

    // Both roles let their objects go. What one sent the other as it closed
    // would wait for a port nobody has until the emulated queue expires it, by
    // a clock that each new session sets back: it goes with them.
    void release()
    {
        std::vector<NetAddress> ports;
        for (NetRole* role : {static_cast<NetRole*>(client.get()), static_cast<NetRole*>(server.get())})
            if (role && role->connection)
                ports.push_back(role->connection->address);
        client.reset();
        server.reset();
        for (const NetAddress& port : ports)
            qel->pQelNetwork->flushEmulatedPackets(port);
        inputs = 0;
    }
};

// An engine on null devices and a session for each boss wave (index 0: the
// first wave). A client that quit or was dropped, and every few hundred inputs
// the whole session, is made anew so that nothing grows from one input to the
// next; so is the session when its server ended. Each session keeps its own
// clock, so that a kept one goes on where it stopped whatever ran between.
class NetFuzzWorld {
public:
    using ServerFactory = std::unique_ptr<Server> (*)();
    using ClientFactory = std::unique_ptr<Client> (*)();

    static constexpr int INPUTS_PER_SESSION = 512;
    // The frames a session runs on after the input of a message target.
    static constexpr int FRAMES_AFTER_INPUT = 3;

    NetFuzzWorld()
    {
        startNullEngine(folder);
        RuntimeClassManager::getInstance().buildClassArray();
        startClock = qel->timer.lastTime;
    }

    ~NetFuzzWorld()
    {
        for (FuzzSession& s : sessions)
            s.release();
        delete global;
        global = nullptr;
        delete qel;
        qel = nullptr;
    }

    // A running session with a loaded client, at the boss wave asked for
    // (0: the first wave, as a new session starts).
    void ready(int boss = 0)
    {
        select(boss);
        if (++session->inputs > INPUTS_PER_SESSION || (session->server && session->server->quitReason != 0))
            session->release();
        if (session->client && (session->client->quitReason != 0 || session->server->getNodeCount() != 1))
            session->client.reset();
        bool bNewServer = !session->server;
        if (!session->server) {
            std::srand(7);
            setClock(startClock);
            session->server = makeServer();
            session->server->connection = localConnection();
            session->server->bOwnsConnection = true;
            require(session->server->start(nullptr));
        }
        if (!session->client) {
            // The old client's farewell is heard first.
            if (!bNewServer)
                frame();
            session->client = makeClient();
            session->client->connection = localConnection();
            session->client->bOwnsConnection = true;
            session->client->start(session->server->connection->address);
            for (int i = 0; i < 10 && session->client->bFirstMessage; ++i)
                frame();
            require(!session->client->bFirstMessage && session->server->getNodeCount() == 1);
        }
        if (bNewServer && boss > 0)
            playIntoWave(BOSS_WAVES[boss - 1]);
        setRole(nullptr);
    }

    // The server closes the story pages and plays the wave until its boss is
    // in; the player has lives to spare for the inputs to come.
    void playIntoWave(int wave)
    {
        auto* root = static_cast<MyRootObject*>(session->server->root);
        GameController* gc = root->gameController;
        setRole(session->server.get());
        {
            ServerScope scope;
            if (root->contextOverlay)
                root->rpc_local_closeContextOverlay();
            if (PlayerInfo* player = root->findPlayerInfo(session->client->hostUID))
                player->rpc_local_setLives(SPARE_LIVES);
            gc->rpc_local_setWave(wave);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        }
        setRole(nullptr);
        for (int i = 0; i < WAVE_START_FRAMES && gc->state != GameController::STATE_WAVE; ++i)
            frame();
        for (int i = 0; i < BOSS_ENTRY_FRAMES && session->server->quitReason == 0; ++i)
            frame();
    }

    void frame()
    {
        qel->timer.previousTime = qel->timer.lastTime;
        qel->timer.lastTime += 0.016;
        session->server->tick(qel->getTime(), 0.016);
        if (session->client)
            session->client->tick(qel->getTime(), 0.016);
    }

    void setRole(NetRole* role) { qel->pQelNetwork->THEROLE = role; }

    // The session ends: both roles let their objects go, and the console the
    // lines they printed (it keeps every line, so a long run would grow).
    void release()
    {
        session->release();
        if (qel->pConsole) {
            qel->pConsole->lines.clear();
            qel->pConsole->scrollLine = -1;
        }
    }

    // Both roles draw their trees.
    void render()
    {
        session->server->render();
        if (session->client)
            session->client->render();
    }

    // What must hold after any input.
    void check(NetRole& role)
    {
        require(!role.bExecutesOnServer && !role.bExecutesOnClient);
        for (auto& [id, object] : role.objectMap)
            require(id > 0 && object->objectUID == id);
        require(!role.root || role.findObject(1) == role.root);
        for (int i = 0; i < role.countNodes(); ++i)
            require(role.getNode(i)->countArrived() <= Node::RECEIVE_WINDOW);
    }

    TempFolder folder;
    ServerFactory makeServer = TestRoles::makeServer;
    ClientFactory makeClient = TestRoles::makeClient;
    std::array<FuzzSession, 4> sessions;
    FuzzSession* session = &sessions[0];

private:
    // The session of the boss wave asked for becomes the current one, at its
    // own time.
    void select(int boss)
    {
        session->clock = qel->timer.lastTime;
        session = &sessions[boss];
        setClock(session->clock);
    }

    void setClock(double time)
    {
        qel->timer.previousTime = time;
        qel->timer.lastTime = time;
    }

    double startClock = 0.0;
};

std::unique_ptr<NetFuzzWorld> world;
NetFuzzOutcome lastOutcome;

// One world at a time, of the roles asked for.
template <class Roles> NetFuzzWorld& theWorld(int boss = 0)
{
    if (world && world->makeServer != &Roles::makeServer)
        world.reset();
    if (!world) {
        world = std::make_unique<NetFuzzWorld>();
        world->makeServer = &Roles::makeServer;
        world->makeClient = &Roles::makeClient;
        Roles::prepare();
    }
    world->ready(boss);
    return *world;
}

// Making a session reaches the same code whatever the input holds. In the
// fuzzer executables its coverage is forgotten before the message arrives, so
// that the fuzzer weighs only what the input reached (tens of thousands fewer
// features an input, which it would count on every run).
void forgetSessionCoverage()
{
#ifdef KRT_FUZZ_ENTRY
    forgetCoverageSoFar();
#endif
}

// The message is received, then the session lives on with what it took for a
// few frames, each ticked and drawn, and is released: every input of the
// first wave meets the same fresh session, so that what it did to the tree
// reaches the walks and the destructors, and an input that fails does so
// alone. A boss session is kept for the next input.
int fuzzMessageBetween(NetFuzzWorld& w, const uint8_t* data, size_t size)
{
    forgetSessionCoverage();
    bool bToServer = (data[0] & 1) != 0;
    NetRole& receiver = bToServer ? static_cast<NetRole&>(*w.session->server) : *w.session->client;
    NetRole& sender = bToServer ? static_cast<NetRole&>(*w.session->client) : *w.session->server;
    Node* node = bToServer ? w.session->client->getNode(0) : w.session->server->findNodeByUID(w.session->client->hostUID);
    require(node != nullptr);
    Packet message(Packet::PACKET_NETWORK, static_cast<int>(size) - 1);
    message.doBytes(const_cast<uint8_t*>(data + 1), static_cast<int>(size) - 1);
    sender.sendToNode(message, node);
    w.setRole(&receiver);
    receiver.service();
    w.setRole(nullptr);
    w.check(receiver);
    for (int i = 0; i < NetFuzzWorld::FRAMES_AFTER_INPUT; ++i) {
        w.frame();
        w.render();
    }
    w.check(*w.session->server);
    w.check(*w.session->client);
    lastOutcome = {receiver.bMessageRejected, w.session->client->quitReason, w.session->server->getNodeCount(),
                   w.session->server->objectMap.size(), w.session->client->objectMap.size()};
    if (w.session == &w.sessions[0])
        w.release();
    return 0;
}

}

void releaseNetFuzzWorld() { world.reset(); }
NetFuzzOutcome netFuzzLastOutcome() { return lastOutcome; }

// The client of the session the next input of each target will meet, for
// writing seeds that name its objects.
NetRole* netFuzzTestClient() { return theWorld<TestRoles>().session->client.get(); }
NetRole* netFuzzGameClient() { return theWorld<GameRoles>().session->client.get(); }
NetRole* netFuzzGameClientAtBoss(int boss) { return theWorld<GameRoles>(boss).session->client.get(); }

int fuzzHostDatagram(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    NetFuzzWorld& w = theWorld<TestRoles>();
    bool bToClient = (data[0] & 2) != 0;
    NetRole& receiver = bToClient ? static_cast<NetRole&>(*w.session->client) : *w.session->server;
    NetRole& sender = bToClient ? static_cast<NetRole&>(*w.session->server) : *w.session->client;
    Packet datagram(Packet::PACKET_NETWORK, static_cast<int>(size) + 4);
    if (data[0] & 1) {
        uint32_t id = sender.hostUID;
        datagram.doInt32(id);
    }
    datagram.doBytes(const_cast<uint8_t*>(data + 1), static_cast<int>(size) - 1);
    datagram.rewindToRead();
    datagram.address = sender.connection->address;
    w.setRole(&receiver);
    receiver.serviceInPacket(&datagram);
    receiver.service();
    w.setRole(nullptr);
    w.check(receiver);
    return 0;
}

int fuzzRoleMessage(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    return fuzzMessageBetween(theWorld<TestRoles>(), data, size);
}

int fuzzGameRoleMessage(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    return fuzzMessageBetween(theWorld<GameRoles>(bossOf(data[0])), data, size);
}

#ifdef KRT_FUZZ_ENTRY
#include "support/GeneratedArchive.h"
#include <cstdio>
#include <string_view>

namespace {

// Puts a flag on the fuzzer's command line unless one of its name is there.
void addDefaultFlag(int* argc, char*** argv, const char* flag)
{
    std::string_view name(flag, std::string_view(flag).find('=') + 1);
    for (int i = 1; i < *argc; ++i)
        if (std::string_view((*argv)[i]).starts_with(name))
            return;
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.push_back(const_cast<char*>(flag));
    args.push_back(nullptr);
    *argv = args.data();
    ++*argc;
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    netFuzzLoadResources = &GeneratedArchive::startGlobalWithSounds;
    // The datagram target's session and the game target's boss sessions are
    // kept between inputs, so what an input made outlives it by design: the
    // fuzzer's check after each such input would run it again and scan the
    // whole heap for nothing. Leaks are still reported when the run ends.
    if (&KRT_FUZZ_ENTRY != &fuzzRoleMessage) {
        addDefaultFlag(argc, argv, "-detect_leaks=0");
        std::fprintf(stderr, "INFO: no leak check after each input (sessions are kept between inputs); "
                             "-detect_leaks=1 turns it on.\n");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return KRT_FUZZ_ENTRY(data, size); }
#endif
