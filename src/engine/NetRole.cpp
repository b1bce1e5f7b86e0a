/*
 * Runs one machine's side of a replicated session. A role keeps an id-keyed map of objects and
 * writes spawn, copy and call commands into an outgoing packet, which is sent once per network
 * tick. It reads the same commands from peers, refusing what a client may not send and marking the
 * sender to be dropped. tick advances role time, services the network or a recorded playback on
 * each network tick, ticks the object tree and flushes output, with the role made current only for
 * that span. Every received packet is recorded after a header written at the first one, so a
 * playback can replay them.
 */
#include "engine/NetRole.h"
#include "engine/ErrorManager.h"
#include "engine/ObjectPointer.h"
#include "engine/Qel.h"
#include "engine/RPC.h"
#include "engine/RefusedCall.h"
#include "engine/RuntimeClassManager.h"
#include "engine/Utilities.h"
#include "net/NetConnection.h"
#include "net/NetPlayback.h"
#include "net/NetRecorder.h"
#include "net/NetStatistics.h"
#include "net/QelNetwork.h"
#include "render/FontGDI.h"
#include "render/FontQuad.h"
#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <memory>

// The current role lives on the network service; with no engine or no network there is none.
NetRole* theRole() { return qel && qel->pQelNetwork ? qel->pQelNetwork->THEROLE : nullptr; }

bool isClientRole()
{
    NetRole* role = theRole();
    // No role means not a client, so code outside a session acts as it would on a server.
    return role && !role->isServer();
}

namespace {

// The role running a call that a peer sent, and the reason an operation of
// that call refused it (empty while none did).
NetRole* receivingRole = nullptr;
std::string refusal;

}

// Always logs the refusal, but keeps the first reason only while this role is running a peer's
// call, so readCall can reject that message.
void refuseCall(const char* function, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string reason = formatStringV(format, args);
    va_end(args);
    qelLog(function, "WARNING: %s", reason.c_str());
    if (receivingRole && receivingRole == theRole() && refusal.empty())
        refusal = reason;
}

namespace {

void setRole(NetRole* role)
{
    if (qel && qel->pQelNetwork)
        qel->pQelNetwork->THEROLE = role;
}

const char* COMMAND_NAMES[] = {"SPAWNOBJ", "SPAWNNAMED", "COPYOBJ", "RPC"};
constexpr UColor DEBUG_TEXT_COLOUR = 0xFFFFFFFF;

// A client that has a quit reason leaves at the end of the frame: it reads no
// further command, and ticks and draws nothing more of the session.
bool isLeaving(const NetRole& role) { return !role.isServer() && role.quitReason != NetRole::QUIT_NONE; }

// Used after a failed read: a packet with no error of its own means the class id was not known.
const char* errorOf(const Packet* packet) { return packet->hasError() ? packet->getError() : "no such class"; }

// Interface texts of the quit reasons.
enum { QUITDISCONNECTED = 641, QUITUSERQUIT = 642, QUITGAMEOVER = 643, QUITPLAYBACKFINISHED = 644,
       QUITEMERGENCY = 645, QUITUNKNOWN = 646 };

}

NetRole::NetRole(const std::string& applicationName, double applicationVersion, const std::string& playerName,
                 int gameType, bool bServer, double tickPeriod)
    : NetHost(applicationName, applicationVersion, playerName, gameType, bServer), tickPeriod(tickPeriod)
{
    // Starts object ids at a random value from 2 to 257; registerObject still raises it to at
    // least FIRST_OBJECT_UID.
    nextObjectUID = std::rand() % 256 + 2;
    rpcCounts[0].assign(RPCCOUNT, 0);
    rpcCounts[1].assign(RPCCOUNT, 0);
    callTraffic.assign(RPCCOUNT, CallTraffic{});
    // Call counts are indexed by class index, so every registered class must fit below RPCCOUNT.
    qelAssert(RuntimeClassManager::getInstance().classArray.size() < RPCCOUNT,
              "RuntimeClassManager::getInstance()->classArray.size()<RPCCOUNT", "NetRole::NetRole");
    // The new role is made current; the destructor clears it only if it is still current then.
    setRole(this);
}

NetRole::~NetRole()
{
    // Finishes the recording first, writing a pending header if the session never received a
    // message.
    stopRecording();
    netPlayback.reset();
    releaseObjects();
    if (theRole() == this)
        setRole(nullptr);
}

void NetRole::releaseObjects()
{
    // Deleting one object deletes its children and whatever its destructor
    // owns, so every object is watched through a pointer that empties itself
    // when the object dies, and none is read after that.
    // The root goes first: what lives in its tree deletes the parts it holds
    // outside the tree (a ship its weapon), which must not be deleted before.
    std::vector<std::unique_ptr<ObjectPointer>> objects;
    objects.reserve(objectMap.size() + 1);
    auto watch = [&objects](QelBase* object) {
        // Each object loses its id, and the map is emptied, before any deletion, so nothing can be
        // found through this role any more.
        object->objectUID = -1;
        objects.push_back(std::make_unique<ObjectPointer>());
        objects.back()->set(object);
    };
    if (root)
        watch(root);
    for (auto& [id, object] : objectMap)
        if (object != root)
            watch(object);
    objectMap.clear();
    root = nullptr;
    // Objects in the tree go with their parents; spawned ones that never got a
    // parent would be lost. What hangs from the role itself (the root) is
    // released here too, before the parts its tree holds by pointer.
    for (auto& pointer : objects) {
        QelBase* object = pointer->get();
        // An object already deleted along with its parent reads null here and is skipped.
        if (object && (!object->parent || object->parent == this)) {
            pointer->set(nullptr);
            delete object;
        }
    }
}

// ---------------------------------------------------------------- objects

void NetRole::registerObject(QelBase* object, int id)
{
    qelAssert(!object->isValidUID(), "!o->isValidUID()", "NetRole::registerObject");
    // Ids below FIRST_OBJECT_UID are never handed out, whatever a saved state
    // or a peer left in nextObjectUID.
    if (id < 1) {
        nextObjectUID = std::max(nextObjectUID, FIRST_OBJECT_UID);
        // Reaching INT32_MAX is fatal because the id after it would overflow.
        if (nextObjectUID == INT32_MAX)
            fatalError("NetRole::registerObject", "No object id is left to give.");
        id = nextObjectUID++;
    }
    qelAssert(objectMap.count(id) == 0, "objectMap.count(id)==0", "NetRole::registerObject");
    object->objectUID = id;
    objectMap[id] = object;
    // A server announces each object it creates, except inside a call that every machine runs,
    // where each peer makes its own copy.
    if (bServer && !bExecutesOnClient)
        sendSpawn(object);
    // Id 1 is the root: there can be only one, and the role adopts it as its child.
    if (id == 1) {
        qelAssert(root == nullptr, "root==NULL", "NetRole::registerObject");
        root = object;
        adoptChild(object);
    }
}

void NetRole::unregisterObject(QelBase* object)
{
    if (!object)
        return;
    qelAssert(object->isValidUID(), "o->isValidUID()", "NetRole::unregisterObject");
    // Only this object leaves, never another one under the same id.
    if (auto it = objectMap.find(object->objectUID); it != objectMap.end() && it->second == object)
        objectMap.erase(it);
    object->objectUID = -1;
    // A root deleted by a call leaves no dangling pointer behind.
    if (object == root)
        root = nullptr;
}

QelBase* NetRole::findObject(int id) const
{
    auto it = objectMap.find(id);
    return it == objectMap.end() ? nullptr : it->second;
}

void NetRole::notifyAllLoaded()
{
    std::vector<int> ids;
    for (auto& [id, object] : objectMap)
        ids.push_back(id);
    // Sorted so the hooks run in ascending id order rather than in hash-map order.
    std::sort(ids.begin(), ids.end());
    // A hook may delete objects; those are skipped.
    for (int id : ids)
        if (QelBase* o = findObject(id))
            o->local_onLoaded();
}

// ---------------------------------------------------------------- writing

void NetRole::writeCommand(Packet* packet, Command command)
{
    uint8_t code = static_cast<uint8_t>(command);
    Packet* to = packet ? packet : &outgoingPacket;
    // Two bits carry the command, the same two that processPacket reads back.
    to->doBit(0, code);
    to->doBit(1, code);
    if (connection)
        connection->getStatistics()->commandCounts[command] += 1;
}

void NetRole::sendRPC(RPC* call)
{
    // The length before the call is kept so that the call's bytes, command included, can be
    // charged to its class.
    int before = outgoingPacket.getLength();
    writeCommand(nullptr, CMD_RPC);
    const RuntimeClassRecord* record = call->getClass();
    outgoingPacket.doClassID(record, RPC::classRecord);
    call->serialize(&outgoingPacket);
    // Calls of classes outside the counted range are sent but not counted.
    if (record->index >= 0 && record->index < RPCCOUNT) {
        size_t index = static_cast<size_t>(record->index);
        rpcCounts[0][index] += 1;
        CallTraffic& traffic = callTraffic[index];
        traffic.calls += 1;
        traffic.bytes += outgoingPacket.getLength() - before;
        // Only the target class of the first counted call is kept.
        if (!traffic.firstTarget && call->target)
            traffic.firstTarget = call->target->getClass();
    }
}

void NetRole::sendSpawn(QelBase* object)
{
    writeCommand(nullptr, CMD_SPAWNOBJ);
    const RuntimeClassRecord* record = object->getClass();
    outgoingPacket.doClassID(record, QelBase::classRecord);
    outgoingPacket.doUInt(object->objectUID);
}

// Sends the whole object set in two passes: every object is spawned under its id before any state
// is copied, so all of them exist on the receiver when the states are read.
void NetRole::sendAllObjects(Packet* packet)
{
    Packet* p = packet ? packet : &outgoingPacket;
    std::vector<int> ids;
    ids.reserve(objectMap.size());
    for (auto& [id, object] : objectMap)
        ids.push_back(id);
    // Ascending ids keep the output in one order, independent of hash-map order.
    std::sort(ids.begin(), ids.end());
    for (int id : ids) {
        writeCommand(p, CMD_SPAWNNAMED);
        const RuntimeClassRecord* record = objectMap[id]->getClass();
        p->doClassID(record, QelBase::classRecord);
        p->doUInt(id);
    }
    for (int id : ids) {
        writeCommand(p, CMD_COPYOBJ);
        p->doUInt(id);
        objectMap[id]->netCopy(p);
    }
}

void NetRole::flushOutgoing()
{
    // An incomplete packet is still sent, after a warning.
    if (outgoingPacket.hasError())
        qelLog("NetRole::flushOutgoing", "WARNING: outgoing message incomplete (%s).", outgoingPacket.getError());
    sendToAll(outgoingPacket);
    outgoingPacket.clear();
}

// ---------------------------------------------------------------- reading

void NetRole::processPacket(Packet* packet)
{
    // A leaving client neither processes nor records what arrives.
    if (isLeaving(*this))
        return;
    // Each received packet is recorded before it is processed, with the header written ahead of
    // the first one. A failure stops the recording but not the processing.
    if (recorder && (!writeRecordingHeader() || !recorder->recordNetPacket(*packet))) {
        qelLog("NetRole::processPacket", "WARNING: the session recording could not be written; recording stops");
        stopRecording();
    }
    // Per-packet state: the peer to drop and whether a command was rejected both start clear.
    peerToDrop = nullptr;
    bMessageRejected = false;
    while (packet->remaining() > 0) {
        uint8_t code = 0;
        packet->doBit(0, code);
        packet->doBit(1, code);
        if (packet->hasError()) {
            reject(packet, true, "no command code");
            break;
        }
        // command & 3 keeps the two bits read. The first rejected command stops the rest of the
        // packet, and so does the client starting to leave.
        if (!processCommand(packet, code & 3) || isLeaving(*this))
            break;
    }
    // The offending peer is dropped only after the loop, once the packet is no longer being read.
    if (Node* node = peerToDrop) {
        peerToDrop = nullptr;
        disconnectNode(node, true);
    }
}

bool NetRole::processCommand(Packet* packet, int command)
{
    // Clients may only send calls; any other command drops them.
    if (isFromClient() && command != CMD_RPC)
        return reject(packet, true, "a client may not send %s", COMMAND_NAMES[command & 3]);
    switch (command) {
    case CMD_SPAWNOBJ:
        return readSpawn(packet, false);
    case CMD_SPAWNNAMED:
        return readSpawn(packet, true);
    case CMD_COPYOBJ:
        return readCopy(packet);
    case CMD_RPC:
        return readCall(packet);
    default:
        return reject(packet, true, "Unknown packet command: %d", command);
    }
}

// Logs the reason with the sender's address, or as coming from a saved state when there is no
// sender. Marks the sender for dropping if asked, and returns false so callers can return its
// result directly.
bool NetRole::reject(Packet* packet, bool bDropPeer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string reason = formatStringV(format, args);
    va_end(args);
    Node* source = getMessageSource();
    qelLog("NetRole::processPacket", "WARNING: dropped a message from %s: %s",
           source ? source->address.toString().c_str() : "a saved state", reason.c_str());
    if (bDropPeer && source)
        peerToDrop = source;
    bMessageRejected = true;
    return false;
}

bool NetRole::readSpawn(Packet* packet, bool bNamed)
{
    const RuntimeClassRecord* record = nullptr;
    int id = 0;
    packet->doClassID(record, QelBase::classRecord);
    packet->doUInt(id);
    if (packet->hasError() || !record)
        return reject(packet, true, "%s that cannot be read (%s)", COMMAND_NAMES[bNamed], errorOf(packet));
    // A named spawn must use a free, positive id.
    if (bNamed && (id < 1 || findObject(id)))
        return reject(packet, true, "SPAWNNAMED %s with the id %d, which is taken", record->name, id);
    // A counter at INT32_MAX would make registerObject fatal, so the message is refused first.
    if (!bNamed && (nextObjectUID == INT32_MAX || id < FIRST_OBJECT_UID))
        return reject(packet, true, "SPAWNOBJ %s with the id %d, which is not an object id", record->name, id);
    // An unnamed spawn must carry exactly the id this role would give next, which keeps both
    // sides' counters in step. For example, with nextObjectUID at 40 only id 40 is accepted, and
    // registerObject then moves the counter to 41.
    if (!bNamed && (id != nextObjectUID || findObject(nextObjectUID)))
        return reject(packet, true, "Object %s ID should be %d, but is %d.", record->name, id, nextObjectUID);
    QelBase* object = record->create<QelBase>();
    if (!object)
        return reject(packet, true, "%s of %s, which cannot be made", COMMAND_NAMES[bNamed], record->name);
    // Unnamed spawns pass 0, so registerObject takes the next id, which the checks above made
    // equal to the one sent.
    registerObject(object, bNamed ? id : 0);
    return true;
}

bool NetRole::readCopy(Packet* packet)
{
    int id = 0;
    packet->doUInt(id);
    if (packet->hasError())
        return reject(packet, true, "COPYOBJ that cannot be read (%s)", errorOf(packet));
    QelBase* object = findObject(id);
    if (!object)
        return reject(packet, true, "Could not find object ID %d", id);
    object->netCopy(packet);
    if (packet->hasError())
        return reject(packet, true, "the state of object ID %d (%s) cannot be read (%s)", id,
                      object->getClass()->name, errorOf(packet));
    // netPostReplicate runs only after the whole state has been read without error.
    object->netPostReplicate();
    return true;
}

bool NetRole::readCall(Packet* packet)
{
    const RuntimeClassRecord* record = nullptr;
    packet->doClassID(record, RPC::classRecord);
    if (packet->hasError() || !record)
        return reject(packet, true, "a call of no known class (%s)", errorOf(packet));
    // The call is owned here and deleted when readCall returns, whatever the outcome.
    std::unique_ptr<RPC> call(record->create<RPC>());
    if (!call)
        return reject(packet, true, "a call of %s, which cannot be made", record->name);
    // A client's call must both be allowed from clients and run on the server.
    if (isFromClient() && !(call->bClientMaySend && call->bRunsOnServer))
        return reject(packet, true, "a client may not send %s", record->name);
    call->serialize(packet);
    // A client's call on an object that is gone is a race, not an offence.
    if (packet->hasError())
        return reject(packet, !isFromClient(), "call %s refused (%s)", record->name, errorOf(packet));
    // The previous receiving role is restored afterwards, so a call received while another is
    // running does not lose the outer one.
    NetRole* outer = receivingRole;
    receivingRole = this;
    refusal.clear();
    call->executeLocally();
    receivingRole = outer;
    std::string refused;
    // Swapping takes the reason and leaves refusal empty for the next call.
    refused.swap(refusal);
    if (!refused.empty())
        return reject(packet, true, "call %s refused (%s)", record->name, refused.c_str());
    return true;
}

// ---------------------------------------------------------------- the network tick

void NetRole::tick(double, double)
{
    // The role is current for the whole tick and is cleared on every exit.
    setRole(this);
    timeStep = qel ? qel->getDelta() : 0.0;
    bNetTick = false;
    roleTime += timeStep;
    if (roleTime >= nextNetTick) {
        ++netTickCount;
        bNetTick = true;
        // Falling more than MAX_CATCH_UP_PERIODS behind skips the missed ticks; otherwise the
        // schedule advances by whole periods. For example, with a period of 0.1, nextNetTick at
        // 1.0 and roleTime at 1.25, within that limit one network tick runs now and nextNetTick
        // becomes 1.3.
        if (roleTime - nextNetTick > MAX_CATCH_UP_PERIODS * tickPeriod)
            nextNetTick = roleTime + tickPeriod;
        else
            while (nextNetTick <= roleTime)
                nextNetTick += tickPeriod;
        // A playback replaces the network: recorded packets are processed instead of live ones.
        if (netPlayback)
            playbackTick();
        else
            service();
    }
    // A client that started leaving during service neither ticks its tree nor flushes.
    if (isLeaving(*this)) {
        setRole(nullptr);
        return;
    }
    QelBase::tick(roleTime, timeStep);
    if (bNetTick) {
        // Output gathered during both the network tick and the tree tick goes out together. This
        // period's call counts become the ones shown, and counting starts again.
        flushOutgoing();
        rpcCounts[1] = rpcCounts[0];
        std::fill(rpcCounts[0].begin(), rpcCounts[0].end(), 0);
    }
    setRole(nullptr);
}

void NetRole::render()
{
    if (isLeaving(*this))
        return;
    // Drawing happens with the role current, and not at all once the client is leaving.
    setRole(this);
    QelBase::render();
    setRole(nullptr);
}

// ---------------------------------------------------------------- recording and playback

bool NetRole::startPlayback(const std::string& path)
{
    qelAssert(netPlayback == nullptr, "netPlayback==NULL", "NetRole::startPlayback");
    netPlayback = std::make_unique<NetPlayback>(path);
    int32_t uid = static_cast<int32_t>(hostUID);
    double period = tickPeriod;
    // The header supplies the recorded host id, tick period and shared random state. On failure
    // the role keeps its own id and period.
    if (!netPlayback->playbackHeader(&random, uid, period)) {
        qelLog("NetRole::startPlayback", "Cannot play back %s: %s", path.c_str(), netPlayback->getError().c_str());
        return false;
    }
    hostUID = static_cast<uint32_t>(uid);
    tickPeriod = period;
    // The first recorded messages play on the next tick.
    nextNetTick = roleTime;
    qelLog("NetRole::startPlayback", "Playing back %s", path.c_str());
    return true;
}

// Every message that has come due plays in this tick, as the recorded role
// processed them in one; fast-forwarding plays one message per tick.
void NetRole::playbackTick()
{
    while (std::unique_ptr<Packet> packet = netPlayback->getNextPacket()) {
        processPacket(packet.get());
        // A recorded message that cannot be followed ends the playback, as
        // the recorded client left the server that sent it.
        if (bMessageRejected) {
            qelLog("NetRole::playbackTick", "Playback ends at a message that cannot be followed.");
            quitReason = QUIT_DISCONNECTED;
            return;
        }
        if (isLeaving(*this))
            return;
        if (NetPlayback::isFastForwardHeld())
            break;
    }
    // The playback ends only once the reader reports that it is finished.
    if (netPlayback->isFinished())
        quitReason = QUIT_PLAYBACK_FINISHED;
}

// The header waits for the first message: a client learns its id from the
// server's answer, and a playback must take the id and the shared random
// state that the role had when it processed its first message.
bool NetRole::startRecording(const std::string& path)
{
    // Any earlier recording is closed first, with its header if one is still due.
    stopRecording();
    auto writer = std::make_unique<NetRecorder>(path);
    if (!writer->isOpen()) {
        qelLog("NetRole::startRecording", "WARNING: cannot record the session to %s", path.c_str());
        return false;
    }
    recorder = std::move(writer);
    bRecordingHeaderDue = true;
    qelLog("NetRole::startRecording", "Recording the session to %s", path.c_str());
    return true;
}

bool NetRole::writeRecordingHeader()
{
    // Writes at most once per recording.
    if (!bRecordingHeaderDue)
        return true;
    bRecordingHeaderDue = false;
    return recorder->writeHeader(static_cast<int32_t>(hostUID), tickPeriod, random);
}

void NetRole::stopRecording()
{
    if (recorder && !writeRecordingHeader())
        qelLog("NetRole::stopRecording", "WARNING: the session recording has no header");
    if (recorder && !recorder->close())
        qelLog("NetRole::stopRecording", "WARNING: the session recording is incomplete");
    recorder.reset();
}

// ---------------------------------------------------------------- texts

std::string NetRole::getQuitReasonText() const { return getQuitReasonText(quitReason); }

// Maps a quit reason to its interface text; any unlisted reason gives the unknown text.
std::string NetRole::getQuitReasonText(int reason)
{
    switch (reason) {
    case QUIT_USER: return interfaceText(QUITUSERQUIT);
    case QUIT_DISCONNECTED: return interfaceText(QUITDISCONNECTED);
    case QUIT_GAMEOVER: return interfaceText(QUITGAMEOVER);
    case QUIT_PLAYBACK_FINISHED: return interfaceText(QUITPLAYBACKFINISHED);
    case QUIT_EMERGENCY: return interfaceText(QUITEMERGENCY);
    default: return interfaceText(QUITUNKNOWN);
    }
}

std::vector<std::pair<int, std::string>> NetRole::debugInfoLines()
{
    std::vector<std::pair<int, std::string>> lines;
    auto add = [&lines](int step, std::string text) { lines.emplace_back(step, std::move(text)); };
    // Without a connection, the statistics lines show the values of a newly made set.
    NetStatistics empty(0.0);
    const NetStatistics& s = connection ? *connection->getStatistics() : empty;
    // The number in each pair is how far the line goes below the previous one.
    add(20, formatString("hostUID: %08x", hostUID));
    add(20, "STATS (in/out)");
    add(10, formatString("packets: %8d %8d", s.packetsIn, s.packetsOut));
    add(10, formatString("bytes:   %8d %8d", s.bytesIn, s.bytesOut));
    add(10, formatString("packetsLost: %d", s.packetsLost));
    add(10, formatString("resendRequests: %d", s.resendRequests));
    add(10, formatString("resends: %d", s.resends));
    add(10, formatString("outOfOrder: %d", s.outOfOrder));
    add(20, formatString("STATE: %d", state));
    add(20, formatString(bServer ? "--- SERVER objectMap (%d) ---" : "--- CLIENT objectMap (%d) ---",
                         static_cast<int>(objectMap.size())));
    add(20, "--- PACKET CONTENTS ---");
    for (int k = 0; k < 4; ++k)
        add(10, formatString("%s: %d ", COMMAND_NAMES[k], s.commandCounts[k]));
    add(10, formatString("  -- inQsimulated %d", connection ? connection->countSimulated() : 0));
    add(20, formatString("--- %d NODES ---", getNodeCount()));
    for (int i = 0; i < countNodes(); ++i) {
        Node* n = getNode(i);
        add(10, formatString("nodeUID: %08x (%s) ping: %.3lf", n->nodeUID, n->address.toString().c_str(), n->ping));
        add(10, formatString("  -- sequenceIn %d", n->sequenceIn));
        add(10, formatString("  -- outQunacked %d", n->countUnacked()));
        add(10, formatString("  -- inQarrived %d", n->countArrived()));
        add(10, formatString("  -- inQcontiguous %d", n->countContiguous()));
    }
    add(10, formatString("  -- inQready %d", countReady()));
    add(20, "OUTGOING RPCs");
    const auto& classes = RuntimeClassManager::getInstance().classArray;
    // Only classes with a call sent in the last finished network period are listed, in class-index
    // order.
    for (size_t i = 0; i < classes.size() && i < RPCCOUNT; ++i)
        if (int count = rpcCounts[1][i])
            add(10, formatString("%d x %s", count, classes[i]->name));
    return lines;
}

// Screen units, y up: each line goes below the one before. The graphs label
// themselves in the engine's debug font.
void NetRole::renderDebugInfo(float x, float y, float z, FontQuad* font)
{
    // Drawn only when the network debug level is on and a font is given.
    if (!qel || !(qel->debugLevel & DEBUG_NETWORK) || !font)
        return;
    for (const auto& [step, text] : debugInfoLines()) {
        // y falls by each line's step before printing, so lines of step 20 leave a wider gap than
        // those of step 10.
        y -= static_cast<float>(step);
        font->print(x, y, z, DEBUG_TEXT_COLOUR, text, 0);
    }
    if (!connection)
        return;
    // The traffic graphs below the lines.
    struct Graph { const char* title; NetConnection::Counter counter; };
    const Graph GRAPHS[] = {{"bytes in", &NetStatistics::bytesIn}, {"bytes out", &NetStatistics::bytesOut},
                            {"resends", &NetStatistics::resends}};
    // Each graph starts 20 units below what is above it, is 200 wide and 60 tall, and the next one
    // begins below it.
    for (const Graph& g : GRAPHS) {
        y -= 20.0f;
        connection->renderStatistics(qel->pFontGDI.get(), g.title, g.counter, x, y, x + 200.0f, y - 60.0f);
        y -= 60.0f;
    }
}
