#pragma once
#include "engine/QelBase.h"

// One second of a connection's traffic. The connection counts datagrams and
// bytes, the host its resends and reordering, the role the commands it writes.
class NetStatistics : public QelBase {
public:
    // Bytes counted per datagram for the IP and UDP headers.
    static constexpr int HEADER_BYTES = 28;
    static constexpr int COMMAND_KINDS = 16;

    explicit NetStatistics(double startTime);

    void clear();
    // Adds the other record's counters into this one.
    void add(const NetStatistics& other);

    int packetsOut = 0;
    int packetsIn = 0;
    int bytesOut = 0;
    int bytesIn = 0;
    int payloadOut = 0;
    int payloadIn = 0;
    int resendRequests = 0;
    int resends = 0;
    int packetsLost = 0;
    int outOfOrder = 0;
    double startTime;
    double endTime;
    double span = 1.0;
    int commandCounts[COMMAND_KINDS] = {};
};
