// Fuzz target for every reader of outside data in packets. Built twice: into
// the fuzzer with the sanitizers (KRT_FUZZ in the top CMakeLists.txt), and into
// the unit tests, where the seed corpus is replayed through it.
//
// Byte 0 picks the reader:
//   0  typed fields: byte 1 is the number n of operation bytes that follow,
//      each picking a field kind; the rest is the data
//   1  a message of remote calls received by the client role
//   2  the same received by the server role
//   3  a saved game: byte 1 bit 0 binds an existing object first
//   4  an object's full description: byte 1 picks the kind of packet
#include "engine/NetRole.h"
#include "engine/ObjectPointer.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RPC.h"
#include "engine/RuntimeClassManager.h"
#include "engine/SavePacket.h"
#include "net/QelNetwork.h"
#include "support/ProbeObjects.h"
#include "support/NullEngine.h"
#include "support/TempFolder.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

// Reads one field of the kind the operation byte picks; whatever was read is
// written again into the echo packet, which must then read back the same.
void readField(Packet& in, Packet& echo, uint8_t op)
{
    switch (op % 12) {
    case 0: { int v = 0; in.doUInt(v); require(v >= 0); echo.doUInt(v); break; }
    case 1: { int v = 0; in.doInt(v); require(v != INT32_MIN); echo.doInt(v); break; }
    case 2: { int32_t v = 0; in.doInt32(v); echo.doInt32(v); break; }
    case 3: { uint8_t b = 0; in.doBit(op / 12 % 8, b); echo.doBit(op / 12 % 8, b); break; }
    case 4: { bool b = false; in.doBool(b); echo.doBool(b); break; }
    case 5: { float f = 0; in.doFloat16(f); require(std::isfinite(f)); echo.doFloat16(f); break; }
    case 6: { Vector3 v; in.doVector2D16(v); require(v.z == 0.0f); echo.doVector2D16(v); break; }
    case 7: { double d = 0; in.doDouble32(d); require(std::isfinite(d)); echo.doDouble32(d); break; }
    case 8: { double d = 0; in.doDouble16(d); echo.doDouble16(d); break; }
    case 9: { NetAddress a; in.doNetAddress(a); echo.doNetAddress(a); break; }
    case 10: {
        std::string t;
        in.doUString(t, op / 12 < 10 ? op / 12 : -1);
        require(t.size() < Packet::BUFFERSIZE && t.find('\0') == std::string::npos);
        echo.doUString(t);
        break;
    }
    default: { uint8_t raw[21]; int n = op / 12; in.doBytes(raw, n); echo.doBytes(raw, n); break; }
    }
}

void fuzzPacketReader(const uint8_t* ops, int opCount, const uint8_t* data, int size)
{
    Packet in(Packet::PACKET_NETWORK, size);
    in.doBytes(const_cast<uint8_t*>(data), size);
    in.rewindToRead();
    // Whatever is read back out takes no more room than it did coming in.
    int room = 2 * size + 64;
    Packet echo(Packet::PACKET_NETWORK, room);
    Packet again(Packet::PACKET_NETWORK, room);
    for (int i = 0; i < opCount; ++i) {
        if (ops[i] == 0xFF) {
            // Splitting, joining and appending take the rest of the data apart.
            int n = ops[(i + 1) % opCount];
            auto part = in.extract(n);
            require(part->getLength() == (in.hasError() ? 0 : n));
            auto joined = part->concatenate(in, 0, in.getLength());
            part->appendTo(again);
            require(joined->getLength() <= joined->getCapacity());
            continue;
        }
        readField(in, echo, ops[i]);
        require(in.remaining() >= 0 && in.remaining() <= in.getLength());
    }
    if (in.hasError())
        return;
    // What was read and written again reads back the same way.
    echo.rewindToRead();
    require(!echo.hasError());
    Packet replay(Packet::PACKET_NETWORK, room);
    for (int i = 0; i < opCount; ++i)
        if (ops[i] != 0xFF)
            readField(echo, replay, ops[i]);
    require(!echo.hasError() && echo.remaining() == 0);
    require(echo.getLength() == replay.getLength());
    require(std::memcmp(echo.getData(), replay.getData(), static_cast<size_t>(echo.getLength())) == 0);
}


// An engine on null devices in a folder of its own, its class table, a server
// and a client role, and the same probes registered with both under the same
// ids, for received calls to act on. Received calls may move a probe under
// another or delete it, so each is watched through a pointer that empties
// when it dies, and a dead one is made anew before the next input.
class FuzzWorld {
public:
    static constexpr int FIRST_PROBE = 2;
    static constexpr int PROBE_END = 8;

    struct ProbeSlot {
        ProbeSlot(int id, NetRole* role) : id(id), role(role) {}
        int id;
        NetRole* role;
        ObjectPointer pointer;
    };

    FuzzWorld()
    {
        startNullEngine(folder);
        RuntimeClassManager::getInstance().buildClassArray();
        client = std::make_unique<NetRole>("KRT", 4.0, "", 0, false, 0.05);
        server = std::make_unique<NetRole>("KRT", 4.0, "", 0, true, 0.05);
        server->nextObjectUID = 1000;
        client->nextObjectUID = 1000;
        for (int id = FIRST_PROBE; id < PROBE_END; ++id)
            for (NetRole* role : {server.get(), client.get()})
                probes.push_back(std::make_unique<ProbeSlot>(id, role));
        restock();
    }

    ~FuzzWorld()
    {
        // Every live probe leaves its parent and its role first, so that
        // deleting one never deletes another.
        for (auto& slot : probes)
            if (QelBase* probe = slot->pointer.get()) {
                if (probe->parent)
                    probe->parent->removeChild(probe);
                slot->role->unregisterObject(probe);
            }
        for (auto& slot : probes)
            if (QelBase* probe = slot->pointer.get()) {
                slot->pointer.set(nullptr);
                delete probe;
            }
        client.reset();
        server.reset();
        delete qel;
        qel = nullptr;
    }

    // Every probe alive and registered under its id with its role.
    void restock()
    {
        for (auto& slot : probes) {
            QelBase* probe = slot->pointer.get();
            QelBase* registered = slot->role->findObject(slot->id);
            if (probe && registered == probe)
                continue;
            // No call registers an object under a probe's id.
            require(registered == nullptr);
            int id = slot->id;
            use(*slot->role);
            if (probe && !probe->isValidUID()) {
                slot->role->registerObject(probe, id);
                continue;
            }
            probe = id % 3 == 0 ? new ProbeChild : id % 3 == 1 ? new Probe : static_cast<QelBase*>(new Stranger);
            slot->role->registerObject(probe, id);
            slot->pointer.set(probe);
        }
        server->outgoingPacket.clear();
    }

    QelBase* firstProbe() const { return probes.front()->pointer.get(); }

    void use(NetRole& role) { qel->pQelNetwork->THEROLE = &role; }

    TempFolder folder;
    std::unique_ptr<NetRole> server;
    std::unique_ptr<NetRole> client;
    std::vector<std::unique_ptr<ProbeSlot>> probes;
};

std::unique_ptr<FuzzWorld> world;

FuzzWorld& theWorld()
{
    if (!world)
        world = std::make_unique<FuzzWorld>();
    world->restock();
    return *world;
}

template <class P> std::unique_ptr<P> received(int flags, const uint8_t* data, int size)
{
    auto p = std::make_unique<P>(flags, size);
    p->doBytes(const_cast<uint8_t*>(data), size);
    p->rewindToRead();
    return p;
}

// Calls are read and run one after the other until the message ends or fails.
void fuzzMessage(NetRole& role, const uint8_t* data, int size)
{
    theWorld().use(role);
    auto message = received<Packet>(Packet::PACKET_NETWORK, data, size);
    while (message->remaining() > 0 && !message->hasError()) {
        uint8_t code = 0;
        message->doBit(0, code);
        message->doBit(1, code);
        if (code != NetRole::CMD_RPC)
            break;
        auto call = RPC::readCall(message.get());
        require(call || message->hasError());
        if (call)
            call->executeLocally();
    }
    require(!role.bExecutesOnServer && !role.bExecutesOnClient);
    role.outgoingPacket.clear();
}

void fuzzSavedGame(uint8_t variant, const uint8_t* data, int size)
{
    FuzzWorld& w = theWorld();
    w.use(*w.server);
    auto load = received<SavePacket>(0, data, size);
    if (variant & 1)
        load->doObjectIndex(w.firstProbe());
    for (int i = 0; i < 64 && load->remaining() > 0 && !load->hasError(); ++i) {
        QelBase* object = nullptr;
        load->doPointer2(object);
    }
    load->discardCreatedObjects();
    w.server->outgoingPacket.clear();
}

void fuzzDescription(uint8_t variant, const uint8_t* data, int size)
{
    FuzzWorld& w = theWorld();
    w.use(*w.client);
    const int kinds[] = {Packet::PACKET_NETWORK, Packet::PACKET_SAVE,
                         Packet::PACKET_NETWORK | Packet::PACKET_SELF_DESCRIBING,
                         Packet::PACKET_SAVE | Packet::PACKET_SELF_DESCRIBING};
    int flags = kinds[variant % 4];
    auto load = received<SavePacket>(flags, data, size);
    Packet* p = load.get();
    std::unique_ptr<Packet> plain;
    if (!(flags & Packet::PACKET_SAVE)) {
        plain = received<Packet>(flags, data, size);
        p = plain.get();
    }
    ProbeWithProperties object;
    object.netSerialize(p);
    require(object.name.size() < Packet::BUFFERSIZE);
    // Children read back are moved out again: the registered ones belong to the
    // role, the created ones go with the saved game.
    while (object.firstChild)
        object.removeChild(object.firstChild);
    load->discardCreatedObjects();
}

}

// Tears the world down; the unit test that replays the corpus calls it last.
void releaseFuzzWorld() { world.reset(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 1 << 16)
        return 0;
    int opCount = std::min<int>(data[1], static_cast<int>(size) - 2);
    const uint8_t* ops = data + 2;
    const uint8_t* body = ops + opCount;
    int bodySize = static_cast<int>(size) - 2 - opCount;
    const uint8_t* rest = data + 1;
    int restSize = static_cast<int>(size) - 1;
    switch (data[0] % 5) {
    case 0: fuzzPacketReader(ops, opCount, body, bodySize); break;
    case 1: fuzzMessage(*theWorld().client, rest, restSize); break;
    case 2: fuzzMessage(*theWorld().server, rest, restSize); break;
    case 3: fuzzSavedGame(data[1], data + 2, static_cast<int>(size) - 2); break;
    default: fuzzDescription(data[1], data + 2, static_cast<int>(size) - 2); break;
    }
    return 0;
}
