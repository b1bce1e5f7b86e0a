/*
 * Sends and receives datagrams for one endpoint, either on a non-blocking UDP socket or through
 * the network service's emulated localhost queue. transmit and fetch are the only places that
 * choose between the two. receiveRaw copies one datagram into the reused receivePacket, and
 * receive passes it through simulated loss and lag, holding delayed copies in inQsimulated until
 * they are due. Every packet sent or received is counted into per-second statistics records, which
 * getStatistics rolls forward and trims to statsHistoryLength seconds, and which the graph
 * functions draw.
 */
#include "net/NetConnection.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/Utilities.h"
#include "net/QelNetwork.h"
#include "render/FontGDI.h"
#include "render/VertexBuffer.h"
#include <algorithm>
#include <cstdlib>

namespace {
// Null when there is no engine or no network service; callers then queue nothing and receive
// nothing on the emulated path.
QelNetwork* network() { return qel ? qel->pQelNetwork.get() : nullptr; }

// The C generator's low 15 bits as a fraction in [0, 1), whatever its range.
double randomFraction() { return (std::rand() & 0x7FFF) / 32768.0; }
}

NetConnection::NetConnection(const NetAddress& local)
    : address(local), receiveBuffer(std::make_unique_for_overwrite<uint8_t[]>(RECEIVE_BUFFER_SIZE))
{
    const char* F = "NetConnection::NetConnection";
    // Both constructors start the history with a record that begins now.
    statsHistory.push_back(std::make_unique<NetStatistics>(QelNetwork::now()));
    QelNetwork* net = network();
    if (net && local.getIP() == NetAddress::LOCALHOST && net->bEmulateLocalhost) {
        bEmulated = true;
        address = NetAddress::fromIpAndPort(NetAddress::LOCALHOST, net->takeEmulatedPort());
        qelLog(F, "Creating emulated localhost connection: %s.", address.toString().c_str());
    } else if (!openSocket(local)) {
        qelLog(F, "%s", openError.c_str());
        return;
    }
    qelLog(F, "Done.");
}

NetConnection::NetConnection(UdpSocket* borrowed)
    : receiveBuffer(std::make_unique_for_overwrite<uint8_t[]>(RECEIVE_BUFFER_SIZE)), sock(borrowed)
{
    statsHistory.push_back(std::make_unique<NetStatistics>(QelNetwork::now()));
    uint32_t ip = 0;
    uint16_t port = 0;
    if (sock->localAddress(ip, port))
        address = NetAddress::fromIpAndPort(ip, port);
    qelLog("NetConnection::NetConnection", "Using the open socket at %s.", address.toString().c_str());
}

// Each step that fails closes the socket and leaves its reason; the caller
// shows it (a port in use is an ordinary event, not a fault).
bool NetConnection::openSocket(const NetAddress& local)
{
    const char* F = "NetConnection::NetConnection";
    // Each failing step closes the socket, so a half-configured socket is not left open; returning
    // false lets each check below fit on one line.
    auto failed = [this](const char* step, int error) {
        openError = formatString("%s failed with error %s.", step, UdpSocket::errorName(error).c_str());
        socket.close();
        return false;
    };
    if (int e = socket.create())
        return failed("Creating the socket", e);
    if (int e = socket.setNonBlocking())
        return failed("Making the socket non-blocking", e);
    if (int e = socket.setReceiveBuffer(RECEIVE_BUFFER_SIZE))
        return failed("Setting the receive buffer", e);
    if (int e = socket.setBroadcast(true))
        return failed("Allowing broadcasts", e);
    qelLog(F, "Binding to address: %s.", local.toString().c_str());
    if (int e = socket.bind(local.getIP(), local.getPort()))
        return failed(formatString("Binding to %s", local.toString().c_str()).c_str(), e);
    uint32_t ip = 0;
    uint16_t port = 0;
    if (socket.localAddress(ip, port))
        address = NetAddress::fromIpAndPort(ip, port);
    qelLog(F, "Bound to address: %s.", address.toString().c_str());
    return true;
}

NetConnection::~NetConnection()
{
    if (bEmulated) {
        if (QelNetwork* net = network())
            net->flushEmulatedPackets(address);
    }
    // A borrowed socket is left open for its owner.
    if (sock == &socket)
        socket.close();
}

int NetConnection::transmit(const uint8_t* data, int length, const NetAddress& to)
{
    if (bEmulated) {
        if (QelNetwork* net = network())
            net->queueEmulatedPacket(data, length, address, to);
        // The emulated path always reports success.
        return 0;
    }
    return sock->sendTo(data, length, to.getIP(), to.getPort());
}

UdpSocket::Receive NetConnection::fetch(uint8_t* buffer, int capacity, int& length, NetAddress& from, int& error)
{
    error = 0;
    if (!bEmulated) {
        uint32_t ip = 0;
        uint16_t port = 0;
        UdpSocket::Receive r = sock->receiveFrom(buffer, capacity, length, ip, port, error);
        if (r == UdpSocket::Receive::Datagram)
            from = NetAddress::fromIpAndPort(ip, port);
        return r;
    }
    QelNetwork* net = network();
    // An emulated datagram too large for the buffer is reported as EMSGSIZE, the same error a
    // socket gives.
    switch (net ? net->takeEmulatedPacket(buffer, capacity, length, address, from) : QelNetwork::Take::Nothing) {
    case QelNetwork::Take::Datagram:
        return UdpSocket::Receive::Datagram;
    case QelNetwork::Take::TooLarge:
        error = EMSGSIZE;
        return UdpSocket::Receive::Error;
    default:
        return UdpSocket::Receive::Nothing;
    }
}

void NetConnection::count(Packet* packet, bool bOut)
{
    int length = packet->getLength();
    NetStatistics* s = getStatistics();
    if (bOut) {
        s->packetsOut += 1;
        // Byte counts add a fixed per-datagram header on top of the payload: a 100-byte packet
        // counts 100 + HEADER_BYTES bytes and 100 payload bytes.
        s->bytesOut += length + NetStatistics::HEADER_BYTES;
        s->payloadOut += length;
    } else {
        s->packetsIn += 1;
        s->bytesIn += length + NetStatistics::HEADER_BYTES;
        s->payloadIn += length;
    }
}

void NetConnection::sendRaw(Packet* packet, const NetAddress& to)
{
    // A copy kept for resending carries this stamp, and NetHost compares it with the ping.
    packet->time = QelNetwork::now();
    if (int error = transmit(packet->getData(), packet->getLength(), to))
        qelLog("NetConnection::sendRaw", "WARNING: sendto() failed with error %s.",
               QelNetwork::getSocketErrorString(error).c_str());
    count(packet, true);
}

Packet* NetConnection::receiveRaw()
{
    int length = 0;
    int error = 0;
    NetAddress from;
    UdpSocket::Receive r = fetch(receiveBuffer.get(), receivePacket.getCapacity(), length, from, error);
    if (r == UdpSocket::Receive::Error)
        qelLog("NetConnection::receiveRaw", "WARNING: recvfrom() failed with error %s.",
               QelNetwork::getSocketErrorString(error).c_str());
    if (r != UdpSocket::Receive::Datagram)
        return nullptr;
    // receivePacket is cleared and refilled on every datagram, so a packet returned earlier is no
    // longer valid after the next call.
    receivePacket.clear();
    receivePacket.doBytes(receiveBuffer.get(), length);
    receivePacket.rewindToRead();
    receivePacket.address = from;
    receivePacket.time = QelNetwork::now();
    count(&receivePacket, false);
    return &receivePacket;
}

Packet* NetConnection::receive()
{
    while (Packet* p = receiveRaw()) {
        double r = randomFraction();
        // With simulatedLoss at 0.1, about one datagram in ten is counted as lost.
        if (r < simulatedLoss) {
            getStatistics()->packetsLost += 1;
            return nullptr;
        }
        // Without lag the shared receivePacket itself is returned; with lag a heap copy is queued,
        // and releasePacket deletes it later.
        if (simulatedLag == 0.0 && simulatedLagJitter == 0.0)
            return p;
        auto copy = std::make_unique<Packet>(p->flags, p->getLength());
        copy->doBytes(const_cast<uint8_t*>(p->getData()), p->getLength());
        copy->rewindToRead();
        Packet::copyHeader(*copy, *p);
        // The due time is the arrival time plus the lag plus a random share of the jitter: a lag
        // of 0.2 with a jitter of 0.1 gives a packet due 0.2 to 0.3 s after arrival.
        copy->time += simulatedLag + randomFraction() * simulatedLagJitter;
        inQsimulated.push_back(std::move(copy));
    }
    double now = QelNetwork::now();
    // The queue is scanned in order and is not sorted, so with jitter a due packet can leave
    // before an earlier one that is not yet due; release hands ownership to the caller.
    for (auto it = inQsimulated.begin(); it != inQsimulated.end(); ++it)
        if ((*it)->time <= now) {
            Packet* due = it->release();
            inQsimulated.erase(it);
            return due;
        }
    return nullptr;
}

void NetConnection::releasePacket(Packet* packet)
{
    if (packet != &receivePacket)
        delete packet;
}

NetStatistics* NetConnection::getStatistics()
{
    double now = QelNetwork::now();
    if (statsHistory.empty()) {
        statsHistory.push_back(std::make_unique<NetStatistics>(now));
        return statsHistory.back().get();
    }
    NetStatistics* newest = statsHistory.back().get();
    // A record lasts until its endTime. After that, the newest record is added to the totals, and
    // the next one starts at the old end rather than at now, so the records stay contiguous.
    if (now <= newest->endTime)
        return newest;
    statsTotal.add(*newest);
    statsHistory.push_back(std::make_unique<NetStatistics>(newest->endTime));
    // Keeps about statsHistoryLength seconds: with 10, a new record ending at 25 drops the oldest
    // one if that started before 15. Only one record is dropped per call.
    if (statsHistory.back()->endTime - statsHistoryLength > statsHistory.front()->startTime)
        statsHistory.pop_front();
    return statsHistory.back().get();
}

std::vector<Vertex> NetConnection::statisticsGraph(Counter counter, float left, float top, float right,
                                                   float bottom) const
{
    int n = static_cast<int>(statsHistory.size());
    int largest = 0;
    for (const auto& record : statsHistory)
        largest = std::max(largest, (*record).*counter);
    // The floor of 0.001 avoids dividing by zero when every value is 0; all points then lie on the
    // bottom.
    float scale = static_cast<float>(std::max(static_cast<double>(largest), 0.001));
    std::vector<Vertex> points;
    for (int i = 0; i < n; ++i) {
        // A single record has no spacing; it stands at the right edge.
        float x = n > 1 ? left + (right - left) * static_cast<float>(i) / static_cast<float>(n - 1) : right;
        float value = static_cast<float>((*statsHistory[static_cast<size_t>(i)]).*counter);
        // value / scale maps 0 to the bottom and the largest value to the top: with a largest of
        // 50, a value of 25 lands halfway.
        points.push_back(Vertex{x, bottom + (top - bottom) * value / scale, 0.0f, GRAPH_COLOR, 0.0f, 0.0f});
    }
    return points;
}

void NetConnection::renderStatistics(FontGDI* font, const std::string& title, Counter counter, float left, float top,
                                     float right, float bottom) const
{
    if (statsHistory.empty() || !qel || !qel->pQelGraphics)
        return;
    std::vector<Vertex> points = statisticsGraph(counter, left, top, right, bottom);
    auto drawStrip = [](const std::vector<Vertex>& strip) {
        VertexBuffer buffer(static_cast<int>(strip.size()));
        std::copy(strip.begin(), strip.end(), buffer.vertexData.get());
        buffer.upload();
        buffer.draw(nullptr, true, 2, 0, -1);
    };
    auto corner = [](float x, float y) { return Vertex{x, y, 0.0f, GRAPH_COLOR, 0.0f, 0.0f}; };
    // The frame is one five-point strip that ends back on its first corner.
    drawStrip({corner(left, top), corner(right, top), corner(right, bottom), corner(left, bottom), corner(left, top)});
    // A single point cannot form a strip, so in that case only the frame is drawn.
    if (points.size() > 1)
        drawStrip(points);
    if (!font)
        return;
    int largest = 0;
    for (const auto& record : statsHistory)
        largest = std::max(largest, (*record).*counter);
    // points is not empty here because statsHistory was checked above. The newest value is printed
    // at its own point, the largest at the top left, and the title at the bottom left.
    const Vertex& last = points.back();
    font->print(static_cast<int>(last.x), static_cast<int>(last.y), "%d", (*statsHistory.back()).*counter);
    font->print(static_cast<int>(left), static_cast<int>(top), "%d", largest);
    font->print(static_cast<int>(left), static_cast<int>(bottom), title);
}
