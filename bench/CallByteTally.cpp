/*
 * Snapshots each call class's call and byte counters from a role's callTraffic when constructed.
 * since() subtracts that snapshot from the current counters, giving one row per class labelled
 * target:call and sorted by bytes, and print() writes those rows as per-second rates on stderr.
 */
#include "CallByteTally.h"
#include "engine/NetRole.h"
#include "engine/RuntimeClassManager.h"
#include <algorithm>
#include <cstdio>

namespace {

std::string nameOf(const RuntimeClassRecord* kind)
{
    // A null record is labelled "?", and codeName is preferred over name when set.
    if (!kind)
        return "?";
    return kind->codeName ? kind->codeName : kind->name;
}

}

CallByteTally::CallByteTally(const NetRole& role)
{
    for (const NetRole::CallTraffic& traffic : role.callTraffic) {
        callsAtStart.push_back(traffic.calls);
        bytesAtStart.push_back(traffic.bytes);
    }
}

std::vector<CallByteTally::Row> CallByteTally::since(const NetRole& role) const
{
    const auto& classes = RuntimeClassManager::getInstance().classArray;
    std::vector<Row> rows;
    // Indices beyond either the snapshot or the current list are skipped, so classes that appear
    // after the snapshot never show.
    for (size_t i = 0; i < role.callTraffic.size() && i < bytesAtStart.size(); ++i) {
        const NetRole::CallTraffic& traffic = role.callTraffic[i];
        long long calls = traffic.calls - callsAtStart[i];
        // Classes with no new calls are dropped, which also keeps print's bytes-per-call division
        // off zero.
        if (calls <= 0)
            continue;
        std::string call = i < classes.size() ? nameOf(classes[i]) : "?";
        rows.push_back({nameOf(traffic.firstTarget) + ":" + call, calls, traffic.bytes - bytesAtStart[i]});
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.bytes > b.bytes; });
    return rows;
}

void CallByteTally::print(const std::vector<Row>& rows, double seconds, const std::string& title)
{
    // Zero or negative seconds gives a factor of 0, so every rate prints 0; over 2 s the factor is
    // 0.5.
    double per = seconds > 0.0 ? 1.0 / seconds : 0.0;
    long long total = 0;
    for (const Row& row : rows)
        total += row.bytes;
    std::fprintf(stderr, "%s: calls %.1f B/s over %.1f s\n", title.c_str(), static_cast<double>(total) * per, seconds);
    std::fprintf(stderr, "  %10s %10s %8s  %s\n", "B/s", "calls/s", "B/call", "target:call");
    for (const Row& row : rows)
        std::fprintf(stderr, "  %10.1f %10.1f %8.1f  %s\n", static_cast<double>(row.bytes) * per,
                     static_cast<double>(row.calls) * per,
                     static_cast<double>(row.bytes) / static_cast<double>(row.calls), row.label.c_str());
}
