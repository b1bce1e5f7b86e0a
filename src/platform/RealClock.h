/*
 * Declares a Clock whose readings count from the steady clock's time at construction, so each
 * instance starts near zero.
 */
#pragma once
#include "platform/Clock.h"
#include <chrono>

// The machine's monotonic clock.
class RealClock : public Clock {
public:
    RealClock();
    int64_t counter() override;
    int64_t counterFrequency() override;
    uint32_t milliseconds() override;
    void sleepMs(uint32_t ms) override;
    WaitResult waitOneShot(double delaySeconds, uint32_t timeoutMs) override;

private:
    std::chrono::steady_clock::time_point origin;
};
