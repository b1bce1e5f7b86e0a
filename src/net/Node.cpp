/*
 * Keeps one peer's ordered stream. Fragments inside the receive window are sorted by sequence into
 * inQarrived. Those that follow sequenceIn without a gap move to inQcontiguous, and each run
 * ending in a fragment without bHeaderFlag becomes a message handed to the host.
 * getMissingSequence picks the gaps to ask for, onAck trims outQunacked of acknowledged copies,
 * and a message above MAX_MESSAGE_SIZE sets dropReason.
 */
#include "net/Node.h"
#include "net/NetHost.h"
#include "net/NetStatistics.h"
#include "net/QelNetwork.h"
#include <algorithm>
#include <cstdlib>

Node::Node(NetHost* host, const NetAddress& address)
    : address(address), lastReceiveTime(QelNetwork::now()), host(host)
{
    // The UID is redrawn until it differs from SPECIAL_PACKET_TAG.
    do
        nodeUID = NetHost::drawUID();
    while (nodeUID == NetHost::SPECIAL_PACKET_TAG);
}

Node::~Node() = default;

int Node::sequenceDistance(int a, int b)
{
    // The difference is masked to 31 bits and folded above half the range; e.g. a=1, b=0x7FFFFFFF
    // gives 0x80000002 & mask = 2, so 1 lies two after the wrapped b.
    int d = (a - b) & SEQUENCE_MASK;
    return d > SEQUENCE_MASK / 2 ? d - SEQUENCE_MASK - 1 : d;
}

bool Node::isInWindow(int sequence) const
{
    int d = sequenceDistance(sequence, sequenceIn);
    // Only 1 to RECEIVE_WINDOW steps past sequenceIn pass; sequenceIn itself and older ones were
    // already taken.
    return d > 0 && d <= RECEIVE_WINDOW;
}

void Node::newIncoming(std::unique_ptr<Packet> fragment)
{
    if (!isInWindow(fragment->sequence))
        return;
    if (!insertArrived(std::move(fragment)))
        return;
    processIncoming();
    assembleMessages();
}

bool Node::insertArrived(std::unique_ptr<Packet> fragment)
{
    // Scans back from the newest fragment and stops at the first older one.
    auto it = inQarrived.end();
    while (it != inQarrived.begin()) {
        int d = sequenceDistance((*std::prev(it))->sequence, fragment->sequence);
        if (d == 0)
            return false;
        if (d < 0)
            break;
        --it;
    }
    // Inserting anywhere but the end means a later sequence had already arrived, so it is counted
    // as out of order.
    if (it != inQarrived.end())
        host->getStatistics()->outOfOrder += 1;
    inQarrived.insert(it, std::move(fragment));
    return true;
}

void Node::processIncoming()
{
    // Moves fragments only while each is the exact successor of sequenceIn; a gap stops the run
    // until it is filled.
    while (!inQarrived.empty() && inQarrived.front()->sequence == nextSequence(sequenceIn)) {
        std::unique_ptr<Packet> fragment = std::move(inQarrived.front());
        inQarrived.pop_front();
        sequenceIn = fragment->sequence;
        lastReceiveTime = QelNetwork::now();
        contiguousBytes += fragment->getLength();
        if (!fragment->bHeaderFlag)
            ++contiguousEnds;
        inQcontiguous.push_back(std::move(fragment));
    }
    // No message end in sight yet already more than MAX_MESSAGE_SIZE bytes: that message can never
    // be taken.
    if (contiguousBytes > MAX_MESSAGE_SIZE && contiguousEnds == 0)
        dropReason = "message too large";
}

void Node::assembleMessages()
{
    while (contiguousEnds > 0) {
        auto end = std::find_if(inQcontiguous.begin(), inQcontiguous.end(),
                                [](const std::unique_ptr<Packet>& f) { return !f->bHeaderFlag; });
        // contiguousEnds > 0 guarantees find_if finds an end; count includes that ending fragment.
        int count = static_cast<int>(end - inQcontiguous.begin()) + 1;
        int length = 0;
        for (int i = 0; i < count; ++i)
            length += inQcontiguous[static_cast<size_t>(i)]->getLength();
        std::unique_ptr<Packet> message;
        // A single fragment passes on as it is; several are copied into one packet of their total
        // length, rewound for reading.
        if (count == 1) {
            message = std::move(inQcontiguous.front());
        } else {
            message = std::make_unique<Packet>(inQcontiguous.front()->flags, length);
            for (int i = 0; i < count; ++i)
                inQcontiguous[static_cast<size_t>(i)]->appendTo(*message);
            message->rewindToRead();
        }
        inQcontiguous.erase(inQcontiguous.begin(), inQcontiguous.begin() + count);
        contiguousBytes -= length;
        --contiguousEnds;
        if (length > MAX_MESSAGE_SIZE) {
            dropReason = "message too large";
            return;
        }
        host->queueReady(std::move(message), this);
    }
}

int Node::getMissingSequence()
{
    // No fragment waits out of order, so there is no gap, reported as 0.
    if (inQarrived.empty())
        return 0;
    int firstGap = 0;
    int expected = nextSequence(sequenceIn);
    for (const std::unique_ptr<Packet>& p : inQarrived) {
        if (p->sequence != expected) {
            // The gap runs from expected up to the sequence before this one.
            if (firstGap == 0)
                firstGap = expected;
            // Starts above the last sequence asked for, so repeated calls step through the gaps;
            // e.g. sequenceIn 10 with 12 and 15 arrived gives 11, 13, 14, then 11 again through
            // firstGap.
            int above = nextSequence(lastRequestedSequence);
            int candidate = sequenceDistance(above, expected) > 0 ? above : expected;
            if (sequenceDistance(p->sequence, candidate) > 0) {
                lastRequestedSequence = candidate;
                return candidate;
            }
        }
        expected = nextSequence(p->sequence);
    }
    lastRequestedSequence = firstGap;
    return firstGap;
}

Packet* Node::findSentPacket(int sequence)
{
    if (outQunacked.empty())
        return nullptr;
    // The offset from the front's sequence serves as the index; e.g. front 100 and sequence 103
    // give index 3.
    int i = sequenceDistance(sequence, outQunacked.front()->sequence);
    if (i < 0 || i >= static_cast<int>(outQunacked.size()))
        return nullptr;
    return outQunacked[static_cast<size_t>(i)].get();
}

void Node::onAck(int ack)
{
    // An acknowledgement of what was never sent, or older than one already
    // taken, says nothing.
    if (sequenceDistance(ack, sequenceOut) > 0 || sequenceDistance(ack, ackIn) < 0)
        return;
    ackIn = ack;
    double now = QelNetwork::now();
    double quickest = -1.0;
    // Pops every datagram up to and including ackIn, timing each one from its send time.
    while (!outQunacked.empty() && sequenceDistance(outQunacked.front()->sequence, ackIn) <= 0) {
        double delay = now - outQunacked.front()->time;
        if (quickest < 0.0 || delay < quickest)
            quickest = delay;
        outQunacked.pop_front();
    }
    // Only the quickest round trip feeds the ping; e.g. ping 0.25 and quickest 0.05 give 0.225 +
    // 0.005 = 0.23.
    if (quickest >= 0.0)
        ping = 0.9 * ping + 0.1 * quickest;
}

bool Node::keepUnacked(std::unique_ptr<Packet> datagram)
{
    if (static_cast<int>(outQunacked.size()) >= MAX_UNACKED)
        return false;
    outQunacked.push_back(std::move(datagram));
    return true;
}
