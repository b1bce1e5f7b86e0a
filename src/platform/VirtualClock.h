#pragma once
#include "platform/Clock.h"

// A clock that moves only when told to, or when the engine sleeps or waits.
// The counter can be made to run fast or slow against the millisecond tick.
class VirtualClock : public Clock {
public:
    int64_t counter() override;
    int64_t counterFrequency() override { return bHasCounter ? 1000000000 : 0; }
    uint32_t milliseconds() override;
    void sleepMs(uint32_t ms) override { advance(ms / 1000.0); }
    WaitResult waitOneShot(double delaySeconds, uint32_t timeoutMs) override;

    void advance(double seconds) { nanos += static_cast<int64_t>(seconds * 1e9 + 0.5); }
    void setCounterRate(double rate) { counterRate = rate; }
    void setHasCounter(bool b) { bHasCounter = b; }
    // Makes the counter jump by the given number of counts (to test monotonicity).
    void jumpCounter(int64_t counts) { counterOffset += counts; }
    double seconds() const { return nanos / 1e9; }

private:
    int64_t nanos = 1000000; // 1 ms, so the first tick reading is not 0
    int64_t counterOffset = 0;
    double counterRate = 1.0;
    bool bHasCounter = true;
};
