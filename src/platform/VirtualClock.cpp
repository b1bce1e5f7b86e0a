/*
 * Derives both counter and tick from one nanosecond total, which waits advance instead of
 * sleeping.
 */
#include "platform/VirtualClock.h"

int64_t VirtualClock::counter()
{
    return static_cast<int64_t>(static_cast<double>(nanos) * counterRate) + counterOffset;
}

uint32_t VirtualClock::milliseconds() { return static_cast<uint32_t>(nanos / 1000000); }

Clock::WaitResult VirtualClock::waitOneShot(double delaySeconds, uint32_t timeoutMs)
{
    // Example: 0.5 s delay, 200 ms timeout: advances 0.2 s, times out.
    if (delaySeconds * 1000.0 > timeoutMs) {
        advance(timeoutMs / 1000.0);
        return WaitResult::TimedOut;
    }
    advance(delaySeconds);
    return WaitResult::Signalled;
}
