#pragma once
#include "engine/Packet.h"
#include "engine/QelBase.h"
#include "net/NetAddress.h"
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class NetHost;

// One peer of a host: its id and address, the sequence numbers in both
// directions, the fragments that wait for a gap to close or for the rest of
// their message, and the datagrams it has not acknowledged yet.
//
// Sequence numbers count in 31 bits and are compared with wrap-around
// arithmetic. A fragment is taken only inside a window beyond the last one
// received in order, and a message only up to a maximum size, so a peer cannot
// make the node grow without limit.
class Node : public QelBase {
public:
    static constexpr int SEQUENCE_MASK = 0x7FFFFFFF;
    // Fragments taken beyond the last one received in order.
    static constexpr int RECEIVE_WINDOW = 4096;
    // Datagrams sent and not yet acknowledged; more means the peer is gone.
    static constexpr int MAX_UNACKED = RECEIVE_WINDOW;
    // The largest message put together from fragments.
    static constexpr int MAX_MESSAGE_SIZE = Packet::DEFAULT_CAPACITY;
    static constexpr double INITIAL_PING = 0.25;

    Node(NetHost* host, const NetAddress& address);
    ~Node() override;

    static int nextSequence(int sequence) { return (sequence + 1) & SEQUENCE_MASK; }
    // How far a lies after b, negative when before.
    static int sequenceDistance(int a, int b);
    // The sequence lies inside the receive window.
    bool isInWindow(int sequence) const;

    // A fragment inside the window: sorted into the arrived ones, then what is
    // in order moves on and complete messages go to the host.
    void newIncoming(std::unique_ptr<Packet> fragment);
    // Sorts a fragment in from the end; a duplicate is dropped. False for a duplicate.
    bool insertArrived(std::unique_ptr<Packet> fragment);
    void processIncoming();
    void assembleMessages();
    // The gap to ask for next: the first above the last one asked for, else the
    // first; 0 without gaps.
    int getMissingSequence();
    Packet* findSentPacket(int sequence);
    // Drops the acknowledged datagrams and smooths the ping with the quickest.
    void onAck(int ack);
    // Keeps the copy of a sent datagram until the peer acknowledges it; false
    // once MAX_UNACKED datagrams wait.
    bool keepUnacked(std::unique_ptr<Packet> datagram);

    int countArrived() const { return static_cast<int>(inQarrived.size()); }
    int countContiguous() const { return static_cast<int>(inQcontiguous.size()); }
    int countUnacked() const { return static_cast<int>(outQunacked.size()); }

    uint32_t nodeUID = 0;
    NetAddress address;
    int ackIn = 0;
    int sequenceIn = 0;
    double ping = INITIAL_PING;
    double lastReceiveTime = 0.0;
    std::string nodeName;
    int sequenceOut = 0;
    int lastRequestedSequence = 0;
    // Why the peer must be dropped (a message too large to take); empty while it is sound.
    const char* dropReason = nullptr;

private:
    NetHost* host;
    std::deque<std::unique_ptr<Packet>> inQarrived;
    std::deque<std::unique_ptr<Packet>> inQcontiguous;
    std::deque<std::unique_ptr<Packet>> outQunacked;
    // Ends of messages in inQcontiguous, and its bytes.
    int contiguousEnds = 0;
    int contiguousBytes = 0;
};
