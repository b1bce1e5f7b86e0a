#pragma once

class Packet;

// The game roles share their socket with the master server's traffic during an
// internet game: a datagram from the master server's address and port goes to
// the running session manager (or is dropped when none runs) and never reaches
// the game protocol.
class MasterServerFilter {
public:
    // True when the datagram was the master server's and has been dealt with.
    static bool divert(Packet* datagram);
};
