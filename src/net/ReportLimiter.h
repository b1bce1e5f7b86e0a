#pragma once
#include "net/NetAddress.h"
#include <cstddef>
#include <cstdint>
#include <unordered_map>

// Lets through at most a few reports (log lines, console lines, texts shown)
// per address per second, and a bounded number from all addresses together,
// so that what strangers send cannot fill the log or the screen.
class ReportLimiter {
public:
    static constexpr int PER_ADDRESS = 3;
    static constexpr int IN_TOTAL = 20;
    static constexpr double WINDOW = 1.0;
    static constexpr size_t MAX_ADDRESSES = 256;

    // True when one more report about this address may go out at time now.
    bool allow(const NetAddress& address, double now);
    // The reports refused since the last one let through.
    int takeSuppressed();

private:
    struct Window {
        double start = 0.0;
        int count = 0;
    };
    bool count(Window& window, int limit, double now);

    std::unordered_map<uint64_t, Window> windows;
    Window total;
    int suppressed = 0;
};
