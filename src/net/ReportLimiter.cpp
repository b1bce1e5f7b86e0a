/*
 * Rate-limits reports with one-second windows per address and one shared by all addresses. At most
 * MAX_ADDRESSES addresses are tracked; when that is full, stale windows are swept before a new
 * address is refused.
 */
#include "net/ReportLimiter.h"
#include <iterator>

bool ReportLimiter::count(Window& window, int limit, double now)
{
    // A clock that went backwards restarts the window too.
    if (now - window.start >= WINDOW || now < window.start) {
        window.start = now;
        window.count = 0;
    }
    if (window.count >= limit)
        return false;
    ++window.count;
    return true;
}

bool ReportLimiter::allow(const NetAddress& address, double now)
{
    uint64_t key = uint64_t(address.getIP()) << 16 | address.getPort();
    if (windows.size() >= MAX_ADDRESSES && !windows.count(key))
        std::erase_if(windows, [now](const auto& entry) { return now - entry.second.start >= WINDOW; });
    bool bAllowed = windows.size() < MAX_ADDRESSES || windows.count(key);
    if (bAllowed) {
        // A copy is counted first, so a report refused by the total leaves the address's count
        // unchanged.
        Window probe = windows[key];
        bAllowed = count(probe, PER_ADDRESS, now) && count(total, IN_TOTAL, now);
        if (bAllowed)
            windows[key] = probe;
    }
    if (!bAllowed)
        ++suppressed;
    return bAllowed;
}

int ReportLimiter::takeSuppressed()
{
    int n = suppressed;
    suppressed = 0;
    return n;
}
