/*
 * Runs the link between a server host and its client nodes over one NetConnection. Each service
 * call reads up to MAX_DATAGRAMS_PER_SERVICE datagrams. A leading SPECIAL_PACKET_TAG marks
 * connection control (CONNECT, ACCEPT, MESSAGE, DISCONNECT); any other datagram starts with the
 * sender's node UID and carries an acknowledgement, at most one resend request and one CRC-checked
 * fragment. Messages queued through queueReady are then handed to processPacket with messageSource
 * set, and nodes silent past nodeTimeout are dropped. Sending splits a message into fragments and
 * keeps each sent copy on its node until it is acknowledged.
 */
#include "net/NetHost.h"
#include "engine/Console.h"
#include "engine/ErrorManager.h"
#include "engine/OutsideText.h"
#include "engine/Qel.h"
#include "engine/Utilities.h"
#include "net/NetConnection.h"
#include "net/NetStatistics.h"
#include "net/QelNetwork.h"
#include "platform/SystemRandom.h"
#include "text/Language.h"
#include <algorithm>
#include <cstdlib>

namespace {

// One flag bit, bit 0, opens each section of a normal datagram: 0 for a resend request, 1 for a
// data fragment.
void writeBit(Packet& p, bool bSet)
{
    uint8_t b = bSet ? 1 : 0;
    p.doBit(0, b);
}

bool readBit(Packet& p)
{
    uint8_t b = 0;
    p.doBit(0, b);
    return (b & 1) != 0;
}

const char* sideName(bool bServer) { return bServer ? "SERVER" : "CLIENT"; }

}

NetHost::NetHost(const std::string& applicationName, double applicationVersion, const std::string& playerName,
                 int gameType, bool bServer)
    : gameType(gameType), bServer(bServer), applicationName(applicationName),
      applicationVersion(applicationVersion), playerName(playerName)
{
    qelLog("NetHost::NetHost", "Creating %s host...", sideName(bServer));
}

NetHost::~NetHost()
{
    disconnectAll();
    if (bOwnsConnection)
        delete connection;
    connection = nullptr;
}

uint32_t NetHost::drawUID() { return SystemRandom::word(); }

// A negative current language falls back to language 0. Without a language service the text is
// empty.
std::string NetHost::interfaceText(int id)
{
    if (!qel || !qel->pLanguage)
        return "";
    int language = qel->pLanguage->getCurrentLanguage();
    return qel->pLanguage->text(language < 0 ? 0 : language, id);
}

void NetHost::consoleLine(const char* function, const std::string& text) const
{
    // Server lines are pushed to the left and client lines to the right, so the two sides read as
    // columns in one console.
    if (qel && qel->pConsole)
        qel->pConsole->printf("%s %s |   %s", bServer ? "S      " : "     C ", function, text.c_str());
}

NetStatistics* NetHost::getStatistics() { return connection->getStatistics(); }

// Any name that contains PRODUCT_CODE anywhere counts as compatible.
bool NetHost::isCompatible(const std::string& name) { return name.find(PRODUCT_CODE) != std::string::npos; }

// ---------------------------------------------------------------- receiving

void NetHost::service()
{
    if (!connection)
        return;
    // The cap keeps a flood of datagrams from holding up one call; the rest wait for the next one.
    for (int i = 0; i < MAX_DATAGRAMS_PER_SERVICE; ++i) {
        Packet* datagram = connection->receive();
        if (!datagram)
            break;
        serviceInPacket(datagram);
        // The datagram is released only after processing, because it may be receivePacket, which
        // the next receive reuses.
        connection->releasePacket(datagram);
    }
    // Processing may drop a node, and with it its messages still waiting.
    while (!inQready.empty()) {
        // The entry is moved out before processing, so processing may queue or erase entries
        // without affecting it.
        ReadyMessage ready = std::move(inQready.front());
        inQready.pop_front();
        messageSource = ready.node;
        processPacket(ready.message.get());
        messageSource = nullptr;
    }
    double now = QelNetwork::now();
    // Silent nodes are collected first because disconnectNode erases from nodes, which would break
    // the loop over it.
    std::vector<Node*> silent;
    for (const std::unique_ptr<Node>& n : nodes)
        if (n->lastReceiveTime + nodeTimeout < now)
            silent.push_back(n.get());
    for (Node* n : silent)
        disconnectNode(n, false);
}

void NetHost::serviceInPacket(Packet* datagram)
{
    // Fewer than four bytes cannot hold a tag or a UID.
    if (datagram->remaining() < 4)
        return;
    uint32_t tag = 0;
    datagram->doInt32(tag);
    // Normal datagrams start with the sender's UID, so a UID equal to the tag could not be told
    // apart; ACCEPT refuses to hand one out.
    if (tag == SPECIAL_PACKET_TAG)
        serviceInPacketSpecial(datagram);
    else
        serviceInPacketNormal(datagram, tag);
}

void NetHost::serviceInPacketNormal(Packet* datagram, uint32_t id)
{
    // Both the address and the UID must match: a known address with another UID, or the right UID
    // from another address, finds no node.
    Node* node = findNode(&datagram->address, id);
    if (!node)
        return;
    datagram->doHeader();
    // Old, duplicated and far-future datagrams are ignored whole, their
    // acknowledgement included.
    if (datagram->hasError() || !node->isInWindow(datagram->sequence))
        return;
    int ack = 0;
    datagram->doUInt(ack);
    if (datagram->hasError())
        return;
    // The acknowledgement is applied before the body is read, so a datagram whose fragment turns
    // out to be damaged still releases acknowledged copies.
    node->onAck(ack);
    // At most one resend request and then the one data fragment: nothing a
    // peer writes can make this loop or answer more than once.
    bool bAnswered = false;
    while (datagram->remaining() > 0 && !datagram->hasError()) {
        // After a resend request, reading continues; after the fragment, or on any bad field, it
        // ends.
        if (!readBit(*datagram)) {
            readResendRequest(datagram, node, bAnswered);
            continue;
        }
        int n = 0;
        uint32_t crc = 0;
        datagram->doUInt(n);
        datagram->doInt32(crc);
        // A length beyond the datagram or beyond one fragment ends reading without taking
        // anything.
        if (datagram->hasError() || n > datagram->remaining() || n > FRAGMENT_SIZE)
            break;
        std::unique_ptr<Packet> fragment = datagram->extract(n);
        if (crc32(fragment->getData(), n) != crc) {
            qelLog("NetHost::serviceInPacketNormal", "WARNING: received corrupt packet contents (from=%s, sequence=%d)",
                   datagram->address.toString().c_str(), datagram->sequence);
            break;
        }
        node->newIncoming(std::move(fragment));
        break;
    }
    // onAck or newIncoming may have set a node's dropReason; the node is removed here, once the
    // datagram has been handled.
    dropFailedNodes();
}

void NetHost::readResendRequest(Packet* datagram, Node* node, bool& bAnswered)
{
    // Every request is counted, including a second one that is ignored.
    getStatistics()->resendRequests += 1;
    int missing = 0;
    datagram->doUInt(missing);
    if (datagram->hasError() || bAnswered)
        return;
    bAnswered = true;
    Packet* sent = node->findSentPacket(missing);
    // A copy is resent only once it has been out longer than 1.1 pings: with a ping of 0.2 s, a
    // packet sent 0.15 s ago is left alone, since its acknowledgement may still be on the way.
    if (sent && QelNetwork::now() - sent->time > 1.1 * node->ping) {
        connection->sendRaw(sent, node->address);
        getStatistics()->resends += 1;
    }
}

void NetHost::queueReady(std::unique_ptr<Packet> message, Node* node)
{
    inQready.push_back(ReadyMessage{std::move(message), node});
}

void NetHost::dropFailedNodes()
{
    // i advances only when a node is kept, because disconnectNode removes the current node and the
    // next one shifts into slot i.
    for (size_t i = 0; i < nodes.size();) {
        Node* n = nodes[i].get();
        if (!n->dropReason) {
            ++i;
            continue;
        }
        qelLog("NetHost::dropFailedNodes", "WARNING: dropping %s (%s).", n->address.toString().c_str(), n->dropReason);
        disconnectNode(n, true);
    }
}

// ---------------------------------------------------------------- sending

void NetHost::sendToAll(const Packet& message)
{
    for (size_t i = 0; i < nodes.size(); ++i)
        sendToNode(message, nodes[i].get());
    dropFailedNodes();
}

// A message of L bytes goes as L / 512 + 1 fragments of L / count + 1 bytes,
// the last one cut at L: 511 is one fragment, 512 is 257 + 255, 1024 is
// 342 + 342 + 340. An empty message is one empty fragment.
void NetHost::sendToNode(const Packet& message, Node* node)
{
    int length = message.getLength();
    int count = length / FRAGMENT_SIZE + 1;
    int piece = length / count + 1;
    const uint8_t* data = message.getData();
    int offset = 0;
    do {
        int n = std::min(piece, length - offset);
        // bMore is set on every fragment but the last, and only the first fragment may carry a
        // resend request.
        sendFragment(node, data + offset, n, offset + n < length, offset == 0);
        offset += n;
    } while (offset < length && !node->dropReason);
}

void NetHost::sendFragment(Node* node, const uint8_t* data, int n, bool bMore, bool bFirst)
{
    // The mark is acted on later by dropFailedNodes, not here.
    if (node->countUnacked() >= Node::MAX_UNACKED) {
        node->dropReason = "peer does not acknowledge";
        return;
    }
    Packet& p = sendPacket;
    p.clear();
    p.doInt32(hostUID);
    // The sequence advances once per fragment, not once per message.
    node->sequenceOut = Node::nextSequence(node->sequenceOut);
    p.sequence = node->sequenceOut;
    p.bHeaderFlag = bMore;
    p.doHeader();
    // Every fragment also acknowledges the newest sequence received from the node, so
    // acknowledgements travel with the data.
    int ack = node->sequenceIn;
    p.doUInt(ack);
    if (bFirst) {
        int missing = node->getMissingSequence();
        // 0 means nothing is missing, and then no request is written.
        if (missing > 0) {
            writeBit(p, false);
            p.doUInt(missing);
        }
    }
    writeBit(p, true);
    p.doUInt(n);
    uint32_t crc = crc32(data, n);
    p.doInt32(crc);
    p.doBytes(const_cast<uint8_t*>(data), n);

    // This copy is both sent and kept, so the time stamp sendRaw sets on it is the one
    // readResendRequest compares with the ping.
    auto copy = std::make_unique<Packet>(Packet::PACKET_NETWORK, p.getLength());
    copy->doBytes(const_cast<uint8_t*>(p.getData()), p.getLength());
    copy->sequence = p.sequence;
    copy->bHeaderFlag = bMore;
    connection->sendRaw(copy.get(), node->address);
    node->keepUnacked(std::move(copy));
}

void NetHost::startSpecial(SpecialKind kind)
{
    sendPacket.clear();
    uint32_t tag = SPECIAL_PACKET_TAG;
    // The kind follows the tag as four raw bytes.
    int32_t k = kind;
    sendPacket.doInt32(tag);
    sendPacket.doInt32(k);
}

void NetHost::sendSpecial(Packet& packet, const NetAddress& to)
{
    if (connection)
        connection->sendRaw(&packet, to);
}

void NetHost::sendConnect(const NetAddress& to)
{
    startSpecial(SPECIAL_CONNECT);
    std::string name = applicationName;
    double version = applicationVersion;
    // A longer name would be refused by every server.
    std::string player = playerName.substr(0, PLAYER_NAME_BOUND);
    sendPacket.doUString(name, APPLICATION_NAME_BOUND);
    sendPacket.doDouble32(version);
    sendPacket.doUString(player, PLAYER_NAME_BOUND);
    sendSpecial(sendPacket, to);
}

void NetHost::sendAccept(Node* node)
{
    startSpecial(SPECIAL_ACCEPT);
    std::string name = applicationName;
    double version = applicationVersion;
    uint32_t own = hostUID;
    uint32_t given = node->nodeUID;
    sendPacket.doUString(name, APPLICATION_NAME_BOUND);
    sendPacket.doDouble32(version);
    sendPacket.doInt32(own);
    sendPacket.doInt32(given);
    sendSpecial(sendPacket, node->address);
}

void NetHost::sendMessage(const std::string& text, const NetAddress& to)
{
    startSpecial(SPECIAL_MESSAGE);
    std::string t = text.substr(0, Packet::BUFFERSIZE - 1);
    sendPacket.doUString(t);
    sendSpecial(sendPacket, to);
}

void NetHost::sendDisconnect(Node* node)
{
    startSpecial(SPECIAL_DISCONNECT);
    uint32_t own = hostUID;
    sendPacket.doInt32(own);
    sendSpecial(sendPacket, node->address);
}

// ---------------------------------------------------------------- connection management

bool NetHost::mayReport(const NetAddress& address)
{
    // Known nodes are always reported; other addresses are reported only as often as reportLimiter
    // allows.
    return findNodeByAddress(address) || reportLimiter.allow(address, QelNetwork::now());
}

void NetHost::serviceInPacketSpecial(Packet* datagram)
{
    if (datagram->remaining() < 4)
        return;
    int32_t kind = 0;
    datagram->doInt32(kind);
    // Set once per special datagram; the handlers below check it before each report.
    bReportDatagram = mayReport(datagram->address);
    switch (kind) {
    case SPECIAL_CONNECT:
        // Only a server answers CONNECT and only a client answers ACCEPT; the other side ignores
        // them.
        if (bServer)
            onConnectPacket(datagram);
        break;
    case SPECIAL_ACCEPT:
        if (!bServer)
            onAcceptPacket(datagram);
        break;
    case SPECIAL_MESSAGE:
        onMessagePacket(datagram);
        break;
    case SPECIAL_DISCONNECT:
        onDisconnectPacket(datagram);
        break;
    default:
        break;
    }
}

// The application name and version a CONNECT or ACCEPT begins with. False
// when the peer cannot play with this host: it has been told why, or the
// packet was malformed and is dropped.
bool NetHost::readPeerGame(Packet* datagram, const char* kind)
{
    std::string name;
    datagram->doUString(name, APPLICATION_NAME_BOUND);
    if (datagram->hasError())
        return dropMalformed(datagram, kind);
    if (!isCompatible(name)) {
        sendMessage(interfaceText(ERRORINCOMPATIBLEGAME), datagram->address);
        return false;
    }
    double version = 0.0;
    datagram->doDouble32(version);
    if (datagram->hasError())
        return dropMalformed(datagram, kind);
    // The 0.001 margin absorbs rounding in the 32-bit float, so a version that reads back just
    // below the minimum still passes.
    if (version + 0.001 >= std::atof(MINIMUM_VERSION))
        return true;
    // A server tells the client why; a client shows the reason locally.
    if (bServer)
        sendMessage(formatString(interfaceText(ERRORMINVERSIONCLIENT).c_str(), MINIMUM_VERSION, version),
                    datagram->address);
    else
        onMessage(formatString(interfaceText(ERRORMINVERSIONSERVER).c_str(), MINIMUM_VERSION, version));
    return false;
}

bool NetHost::dropMalformed(Packet* datagram, const char* kind)
{
    // When the packet itself has no error, the reason is a UID that equals the tag.
    const char* why = datagram->hasError() ? datagram->getError() : "a reserved id";
    if (bReportDatagram)
        qelLog("NetHost::serviceInPacketSpecial", "WARNING: dropped a malformed %s from %s (%s).", kind,
               datagram->address.toString().c_str(), why);
    return false;
}

// A peer's text is shown only as what it is: control bytes left out, cut to a
// line; the log gets it escaped.
void NetHost::onMessagePacket(Packet* datagram)
{
    std::string text;
    datagram->doUString(text);
    // A sender that may not be reported has its text read but neither logged nor shown.
    if (datagram->hasError() || !bReportDatagram)
        return;
    qelLog("NetHost::serviceInPacketSpecial", "%s: MESSAGE from %s: %s", sideName(bServer),
           datagram->address.toString().c_str(), OutsideText::escaped(text, MESSAGE_TEXT_BOUND).c_str());
    onMessage(OutsideText::stripped(text, MESSAGE_TEXT_BOUND));
}

void NetHost::reportLine(const char* function, const std::string& text) const
{
    if (bReportDatagram)
        consoleLine(function, text);
}

void NetHost::onConnectPacket(Packet* datagram)
{
    const char* F = "NetHost::serviceInPacketSpecial";
    std::string source = datagram->address.toString();
    reportLine(F, formatString("New Connect attempt from %s", source.c_str()));
    if (Node* known = findNodeByAddress(datagram->address)) {
        reportLine(F, formatString("%s already exists", source.c_str()));
        // The peer asks again because our answer was lost on the way: it
        // gets the same answer, and its node is kept while it knocks, so
        // that it joins the node whose messages are already on their way
        // and never takes a later node's messages for its own.
        known->lastReceiveTime = QelNetwork::now();
        sendAccept(known);
        return;
    }
    // Fullness is checked before the body is read, so a full server answers even a CONNECT it
    // could not parse.
    if (isFull()) {
        reportLine(F, formatString("Sending FULL to %s", source.c_str()));
        sendMessage(interfaceText(ERRORSERVERISFULL), datagram->address);
        return;
    }
    if (!readPeerGame(datagram, "CONNECT"))
        return;
    std::string player;
    datagram->doUString(player, PLAYER_NAME_BOUND);
    if (datagram->hasError()) {
        dropMalformed(datagram, "CONNECT");
        return;
    }
    consoleLine(F, "Accepting connection...");
    // The node is created and answered before onConnect, so the application only sees nodes that
    // have already been accepted.
    Node* node = createNode(*datagram, player);
    sendAccept(node);
    consoleLine(F, "Done.");
    onConnect(node);
}

void NetHost::onAcceptPacket(Packet* datagram)
{
    const char* F = "NetHost::serviceInPacketSpecial";
    std::string source = datagram->address.toString();
    reportLine(F, formatString("Connection acccepted by %s", source.c_str()));
    // Once the client is full, further ACCEPTs are ignored.
    if (isFull())
        return;
    if (findNodeByAddress(datagram->address)) {
        if (bReportDatagram)
            qelLog(F, "%s already exists", source.c_str());
        return;
    }
    if (!readPeerGame(datagram, "ACCEPT"))
        return;
    uint32_t serverUID = 0;
    uint32_t givenUID = 0;
    datagram->doInt32(serverUID);
    datagram->doInt32(givenUID);
    if (datagram->hasError() || givenUID == SPECIAL_PACKET_TAG) {
        dropMalformed(datagram, "ACCEPT");
        return;
    }
    // The server's own UID goes on the node, so datagrams from it must start with that UID; the
    // given UID becomes the one this client's datagrams start with.
    Node* node = createNode(*datagram, "ServerPlayer");
    node->nodeUID = serverUID;
    hostUID = givenUID;
    onConnect(node);
}

// Only the node itself, from its own address and port, can say goodbye.
void NetHost::onDisconnectPacket(Packet* datagram)
{
    if (bReportDatagram)
        qelLog("NetHost::serviceInPacketSpecial", "%s: New DISCONNECT notify from %s", sideName(bServer),
               datagram->address.toString().c_str());
    uint32_t id = 0;
    // A DISCONNECT without a UID looks for UID 0.
    if (datagram->remaining() >= 4)
        datagram->doInt32(id);
    if (Node* node = findNode(&datagram->address, id))
        disconnectNode(node, false);
}

Node* NetHost::createNode(const Packet& datagram, const std::string& name)
{
    flushOutgoing();
    nodes.push_back(std::make_unique<Node>(this, datagram.address));
    Node* node = nodes.back().get();
    std::string base = name.empty() ? "Anonymous" : name;
    std::string candidate = base;
    // A taken name gets a suffix: a second "Anonymous" becomes "Anonymous-1". The loop stops after
    // 15 tries and keeps the last candidate.
    for (int i = 1; i <= 15 && isNodeNameTaken(candidate); ++i)
        candidate = formatString("%s-%d", base.c_str(), i);
    node->nodeName = candidate;
    return node;
}

void NetHost::disconnectNode(Node* node, bool bNotify)
{
    // A node that is not in the list is ignored, so disconnecting the same node twice does nothing
    // the second time.
    auto it = std::find_if(nodes.begin(), nodes.end(), [node](const std::unique_ptr<Node>& n) { return n.get() == node; });
    if (it == nodes.end())
        return;
    if (bNotify)
        sendDisconnect(node);
    onDisconnect(node);
    // The node's messages still waiting in inQready are removed, so none is processed with a
    // source that is gone.
    std::erase_if(inQready, [node](const ReadyMessage& m) { return m.node == node; });
    // onDisconnect may have changed the list.
    it = std::find_if(nodes.begin(), nodes.end(), [node](const std::unique_ptr<Node>& n) { return n.get() == node; });
    if (it != nodes.end())
        nodes.erase(it);
}

void NetHost::disconnectAll()
{
    while (!nodes.empty())
        disconnectNode(nodes.back().get(), true);
}

Node* NetHost::findNode(const NetAddress* address, uint32_t id) const
{
    // A null address compares the UID alone.
    for (const std::unique_ptr<Node>& n : nodes)
        if (n->nodeUID == id && (!address || n->address.equals(*address)))
            return n.get();
    return nullptr;
}

Node* NetHost::findNodeByAddress(const NetAddress& address) const
{
    for (const std::unique_ptr<Node>& n : nodes)
        if (n->address.equals(address))
            return n.get();
    return nullptr;
}

Node* NetHost::findNodeByUID(uint32_t id) const { return findNode(nullptr, id); }

bool NetHost::isNodeNameTaken(const std::string& name) const
{
    for (const std::unique_ptr<Node>& n : nodes)
        if (n->nodeName == name)
            return true;
    return false;
}

int NetHost::getNodeCount() const
{
    // In playback the node count is always 1.
    return gameType == GAME_PLAYBACK ? 1 : static_cast<int>(nodes.size());
}

bool NetHost::isFull() const
{
    // In playback the node list is not consulted; the host is full only when maxConnections is
    // below 2.
    if (gameType == GAME_PLAYBACK)
        return maxConnections < 2;
    return static_cast<int>(nodes.size()) >= maxConnections;
}
