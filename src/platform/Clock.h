#pragma once
#include <cstdint>

// The sources of time the engine reads: a high-resolution counter, a millisecond
// tick, sleeping, and the one-shot pacing wait. The engine never reads the system
// clock directly, so tests and headless runs can put a virtual clock in its place.
class Clock {
public:
    enum class WaitResult { Signalled, TimedOut, NotStarted };

    virtual ~Clock() = default;
    // Counts of the high-resolution counter; frequency 0 means there is none.
    virtual int64_t counter() = 0;
    virtual int64_t counterFrequency() = 0;
    // Milliseconds since an arbitrary origin, wrapping at 2^32.
    virtual uint32_t milliseconds() = 0;
    virtual void sleepMs(uint32_t ms) = 0;
    // Smallest and largest timer period in ms the platform offers.
    virtual uint32_t timerPeriodMin() { return 1; }
    virtual uint32_t timerPeriodMax() { return 1000000; }
    // Starts a one-shot timer of the given delay and waits for it at most timeoutMs.
    virtual WaitResult waitOneShot(double delaySeconds, uint32_t timeoutMs) = 0;
};
