#pragma once
#include "net/NetConnection.h"
#include <cstdint>
#include <vector>

// A connection that can keep what it sends: while bHold is set, every datagram
// is recorded instead of sent, and the test releases them in any order, or
// reads their bytes.
class HeldConnection : public NetConnection {
public:
    struct Datagram {
        std::vector<uint8_t> bytes;
        NetAddress to;
    };
    explicit HeldConnection(const NetAddress& local) : NetConnection(local) {}

    void release(int i) { NetConnection::transmit(held[i].bytes.data(), static_cast<int>(held[i].bytes.size()), held[i].to); }
    void releaseAll()
    {
        for (int i = 0; i < static_cast<int>(held.size()); ++i)
            release(i);
        held.clear();
    }

    bool bHold = false;
    std::vector<Datagram> held;

protected:
    int transmit(const uint8_t* data, int length, const NetAddress& to) override
    {
        if (!bHold)
            return NetConnection::transmit(data, length, to);
        held.push_back(Datagram{std::vector<uint8_t>(data, data + length), to});
        return 0;
    }
};
