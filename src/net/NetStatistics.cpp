/*
 * Resets and sums the per-second traffic counters, so records can be cleared between seconds and
 * totalled by folding one into another with add.
 */
#include "net/NetStatistics.h"

// The record starts one second wide: endTime is startTime plus 1.0, matching span's default of
// 1.0.
NetStatistics::NetStatistics(double startTime) : startTime(startTime), endTime(startTime + 1.0) {}

// Only the counters are zeroed; startTime, endTime and span keep their values.
void NetStatistics::clear()
{
    packetsOut = packetsIn = bytesOut = bytesIn = payloadOut = payloadIn = 0;
    resendRequests = resends = packetsLost = outOfOrder = 0;
    for (int& c : commandCounts)
        c = 0;
}

void NetStatistics::add(const NetStatistics& other)
{
    packetsOut += other.packetsOut;
    packetsIn += other.packetsIn;
    bytesOut += other.bytesOut;
    bytesIn += other.bytesIn;
    payloadOut += other.payloadOut;
    payloadIn += other.payloadIn;
    resendRequests += other.resendRequests;
    resends += other.resends;
    packetsLost += other.packetsLost;
    outOfOrder += other.outOfOrder;
    for (int k = 0; k < COMMAND_KINDS; ++k)
        commandCounts[k] += other.commandCounts[k];
}
