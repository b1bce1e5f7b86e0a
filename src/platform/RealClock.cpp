#include "platform/RealClock.h"
#include <thread>

RealClock::RealClock() : origin(std::chrono::steady_clock::now()) {}

int64_t RealClock::counter()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - origin).count();
}

int64_t RealClock::counterFrequency() { return 1000000000; }

uint32_t RealClock::milliseconds()
{
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - origin).count();
    // Start above zero so that a first reading is never mistaken for "no reading yet".
    return static_cast<uint32_t>(ms + 1);
}

void RealClock::sleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

Clock::WaitResult RealClock::waitOneShot(double delaySeconds, uint32_t timeoutMs)
{
    // The timer's only effect is to signal the event at its deadline, so waiting
    // until that deadline (bounded by the timeout) is equivalent.
    auto start = std::chrono::steady_clock::now();
    auto deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(delaySeconds));
    auto giveUp = start + std::chrono::milliseconds(timeoutMs);
    std::this_thread::sleep_until(deadline < giveUp ? deadline : giveUp);
    return deadline <= giveUp ? WaitResult::Signalled : WaitResult::TimedOut;
}
