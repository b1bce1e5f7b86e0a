/*
 * Benchmarks the network layer in three ways: message throughput between two in-process hosts over
 * emulated or real loopback, and the cost of sending a full object state to a client that joins.
 * CountingHost counts the packets and bytes it receives. pushMessages connects a client to a
 * server, streams 100-byte messages and reports per-message user and system CPU read from
 * getrusage. The full-state benchmark registers 1,000 BenchObjects under a root on a server role.
 * Each iteration connects a new client untimed, then times writing, sending and executing the
 * initial packet, switching THEROLE to whichever role acts.
 */
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RuntimeClassManager.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "net/QelNetwork.h"
#include "platform/NullAudioBackend.h"
#include "platform/NullGraphicsDevice.h"
#include "platform/VirtualClock.h"
#include "BenchEngine.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/resource.h>

namespace {

// User and system CPU seconds of the process so far.
void cpuTimes(double& user, double& system)
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Joins whole seconds and microseconds, so 2 s and 500,000 µs give 2.5.
    user = static_cast<double>(u.ru_utime.tv_sec) + static_cast<double>(u.ru_utime.tv_usec) * 1e-6;
    system = static_cast<double>(u.ru_stime.tv_sec) + static_cast<double>(u.ru_stime.tv_usec) * 1e-6;
}

class CountingHost : public NetHost {
public:
    CountingHost(bool bServer, bool bEmulated)
        : NetHost("KRT", 4.0, "Bench", GAME_LAN, bServer)
    {
        // The emulation flag lives on the shared network object, so both hosts built in
        // pushMessages run under the same setting.
        qel->pQelNetwork->bEmulateLocalhost = bEmulated;
        connection = new NetConnection(NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 0));
        bOwnsConnection = true;
        maxConnections = 4;
        // The server gets a nonzero host UID and the client gets 0.
        hostUID = bServer ? 0x5E5E5E5E : 0;
    }
    void processPacket(Packet* packet) override
    {
        // Every delivered packet is counted, whatever its content, together with its length.
        ++messages;
        bytes += packet->getLength();
    }
    long messages = 0;
    long bytes = 0;
};

// 100-byte messages from one host to another; the receiver acknowledges every
// 32. Time per iteration is the CPU of one message, both ends included.
void pushMessages(benchmark::State& state, bool bEmulated)
{
    BenchEngine engine("krt-bench-net");
    {
        CountingHost server(true, bEmulated), client(false, bEmulated);
        client.sendConnect(server.connection->address);
        // Services both ends for up to 100 rounds until each sees a node; if they never connect,
        // the loop still ends.
        for (int i = 0; i < 100 && (server.getNodeCount() == 0 || client.getNodeCount() == 0); ++i) {
            server.service();
            client.service();
        }
        Packet message(Packet::PACKET_NETWORK, 100);
        std::vector<uint8_t> payload(100, 0x5A);
        message.doBytes(payload.data(), 100);
        // A one-byte packet the client sends back as its acknowledgement.
        Packet empty(Packet::PACKET_NETWORK, 1);
        long sent = 0;
        double user0 = 0, system0 = 0, user1 = 0, system1 = 0;
        cpuTimes(user0, system0);
        for (auto _ : state) {
            server.sendToAll(message);
            // On every 32nd message, advances the clock by 1 ms, lets the client receive, sends
            // the empty packet back and lets the server process it.
            if (++sent % 32 == 0) {
                engine.advance(0.001);
                client.service();
                client.sendToAll(empty);
                server.service();
            }
        }
        // One last service delivers what the final batch left in flight before the client's count
        // is read.
        client.service();
        cpuTimes(user1, system1);
        // The program's own share and the operating system's (sockets).
        state.counters["user_us"] = (user1 - user0) * 1e6 / static_cast<double>(sent);
        state.counters["system_us"] = (system1 - system0) * 1e6 / static_cast<double>(sent);
        state.SetItemsProcessed(sent);
        state.counters["received"] = static_cast<double>(client.messages);
        // Fails the run below 90 percent delivery; for example, 1,000 sent needs at least 900
        // received.
        if (client.messages < sent * 9 / 10)
            state.SkipWithError("messages were lost");
    }
}

void BM_MessagesEmulated(benchmark::State& state) { pushMessages(state, true); }
void BM_MessagesLoopback(benchmark::State& state) { pushMessages(state, false); }
BENCHMARK(BM_MessagesEmulated);
BENCHMARK(BM_MessagesLoopback);

// A game object's usual copy state.
class BenchObject : public QelBase {
public:
    // Returns the static record registered under BenchObject with QelBase as its parent.
    const RuntimeClassRecord* getClass() const override { return &classRecord; }
    void netCopy(Packet* p) override
    {
        // The base state is written first, then the state machine, then the fields; a reader must
        // use the same order.
        QelBase::netCopy(p);
        serializeState(p);
        p->doVector16(position);
        p->doFloat16(heading);
        p->doInt(hitPoints);
        p->doUInt(points);
        p->doBool(bFiring);
    }
    static const RuntimeClassRecord classRecord;
    Vector3 position{12.0f, -40.0f, 0.0f};
    float heading = 1.5f;
    int hitPoints = 100;
    int points = 250;
    bool bFiring = false;
};
const RuntimeClassRecord BenchObject::classRecord = registeredClass<BenchObject, QelBase>("_7e573001");

class BenchRole : public NetRole {
public:
    explicit BenchRole(bool bServer) : NetRole("KRT", 4.0, "Bench", GAME_LOCAL, bServer, 0.001)
    {
        connection = new NetConnection(NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 0));
        bOwnsConnection = true;
        maxConnections = 4;
        hostUID = bServer ? 0x5E5E5E5E : 0;
    }
};

// The whole state of 1,000 objects for a client that joins: written by the
// server, cut into fragments, sent, received, joined and executed by the
// client, which creates and fills every object.
void BM_FullStateFor1000Objects(benchmark::State& state)
{
    BenchEngine engine("krt-bench-net");
    QelNetwork& net = *qel->pQelNetwork;
    {
        BenchRole server(true);
        QelBase* root = new QelBase;
        server.registerObject(root, 1);
        for (int i = 0; i < 1000; ++i) {
            auto* o = new BenchObject;
            server.registerObject(o, 0);
            root->addChild(o);
        }
        // Discards the packet data queued by registration and tree building.
        server.outgoingPacket.clear();
        long bytes = 0;
        for (auto _ : state) {
            state.PauseTiming();
            auto client = std::make_unique<BenchRole>(false);
            // No role is installed while the client connects and the server accepts it.
            net.THEROLE = nullptr;
            client->sendConnect(server.connection->address);
            server.service();
            // The node added last belongs to the client that just connected.
            Node* node = server.getNode(server.countNodes() - 1);
            state.ResumeTiming();

            // The server must be THEROLE while it writes its objects.
            net.THEROLE = &server;
            Packet initial(Packet::PACKET_NETWORK, -1);
            server.sendAllObjects(&initial);
            server.sendToNode(initial, node);
            // The client must be THEROLE while it executes the packet and creates the objects.
            net.THEROLE = client.get();
            client->service();
            net.THEROLE = nullptr;
            bytes += initial.getLength();

            state.PauseTiming();
            // The client should end up with the same object count as the server, root included.
            if (client->objectMap.size() != server.objectMap.size())
                state.SkipWithError("the client did not get every object");
            // Drops the node and the client, so every iteration joins with a new client.
            server.disconnectNode(node, false);
            client.reset();
            state.ResumeTiming();
        }
        // Reports the average size of the initial packet per iteration.
        state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes) / state.iterations());
        net.THEROLE = nullptr;
    }
}
BENCHMARK(BM_FullStateFor1000Objects)->Unit(benchmark::kMicrosecond);

}
