/*
 * Each datagram a SimulatedConnection transmits goes to hold, which uses the seeded generator to
 * decide whether it is lost, how many copies it makes and how long each copy waits, then stores
 * the copies with due times on the engine clock. Every fetch on a simulated connection first pumps
 * the link, which hands each due copy to the base NetConnection's transmit in due-time order. A
 * connection's destructor drops whatever it still has held.
 */
#include "support/LinkSimulator.h"
#include "net/QelNetwork.h"
#include <algorithm>

LinkSimulator::LinkSimulator(uint32_t seed, const LinkSettings& settings) : settings(settings), random(seed) {}

void LinkSimulator::hold(SimulatedConnection* from, const uint8_t* data, int length, const NetAddress& to)
{
    ++sent;
    // The draws come in a fixed order per datagram: loss, duplication, then jitter and reordering
    // for each copy. So the same seed with the same traffic gives the same line, and a lost
    // datagram uses only one draw.
    if (chance() < settings.loss) {
        ++lost;
        return;
    }
    // Each copy draws its own delay, so two duplicates can arrive apart or in either order.
    int copies = chance() < settings.duplication ? 2 : 1;
    duplicated += copies - 1;
    for (int i = 0; i < copies; ++i) {
        // For example, latency 0.1, jitter 0.04 and a draw of 0.5 give 0.12 s, and a reordering
        // draw adds the default 0.05 to make 0.17 s.
        double delay = settings.latency + chance() * settings.jitter;
        if (chance() < settings.reordering) {
            delay += settings.reorderDelay;
            ++reordered;
        }
        held.push_back(Held{QelNetwork::now() + delay, nextOrder++, from, to, std::vector<uint8_t>(data, data + length)});
    }
}

void LinkSimulator::pump()
{
    double now = QelNetwork::now();
    std::vector<Held> due;
    // The stable partition keeps copies that are not yet due at the front in their held order and
    // moves the due ones to the tail.
    auto split = std::stable_partition(held.begin(), held.end(), [now](const Held& h) { return h.due > now; });
    std::move(split, held.end(), std::back_inserter(due));
    held.erase(split, held.end());
    // Due time decides the order, so a reordered copy goes out after later sends; order breaks
    // ties so that equal times keep send order.
    std::sort(due.begin(), due.end(),
              [](const Held& a, const Held& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Held& h : due) {
        // The qualified call skips this class's transmit override, which would otherwise hold the
        // datagram again instead of sending it.
        h.from->NetConnection::transmit(h.bytes.data(), static_cast<int>(h.bytes.size()), h.to);
        ++delivered;
    }
}

void LinkSimulator::forget(SimulatedConnection* from)
{
    std::erase_if(held, [from](const Held& h) { return h.from == from; });
}

SimulatedConnection::SimulatedConnection(const NetAddress& local, LinkSimulator& link)
    : NetConnection(local), link(link)
{
}

SimulatedConnection::~SimulatedConnection() { link.forget(this); }

int SimulatedConnection::transmit(const uint8_t* data, int length, const NetAddress& to)
{
    link.hold(this, data, length, to);
    // Returns 0 whatever the link does, so the sender cannot tell that a datagram was lost.
    return 0;
}

UdpSocket::Receive SimulatedConnection::fetch(uint8_t* buffer, int capacity, int& length, NetAddress& from, int& error)
{
    link.pump();
    return NetConnection::fetch(buffer, capacity, length, from, error);
}
