/*
 * Paces frames by waiting until the current frame period has elapsed since lastTime, then records
 * when the new frame starts and how far that start was from its target time.
 */
#include "engine/QelTimer.h"
#include "engine/ErrorManager.h"
#include "engine/TimeKeeper.h"
#include "platform/Clock.h"

void QelTimer::wait(Clock& clock, TimeKeeper& timeKeeper, bool bSleepOnly)
{
    // With period 0.0166, lastTime 10.0 and a clock reading of 10.01, remaining is 0.0066, so real
    // pacing waits 0.006 s.
    double framePeriod = fixedFrameTime > 0.0 ? fixedFrameTime : period;
    double remaining = (lastTime + framePeriod) - timeKeeper.getTime();
    if (remaining > 0.0) {
        // The fixed frame time waits for the exact remainder; real pacing in whole ms.
        double delay = fixedFrameTime > 0.0 ? remaining : static_cast<int>(remaining * 1000.0) / 1000.0;
        Clock::WaitResult result = bSleepOnly ? Clock::WaitResult::NotStarted : clock.waitOneShot(delay, 1000);
        if (result == Clock::WaitResult::NotStarted)
            clock.sleepMs(static_cast<uint32_t>(remaining * 1000.0));
        else if (result == Clock::WaitResult::TimedOut)
            qelLog("QelTimer::wait", "Warning: WaitForSingleObject timed out!");
    }
    // accuracy is positive when the frame ended late and negative when it ended early.
    double now = timeKeeper.getTime();
    accuracy = now - (lastTime + framePeriod);
    previousTime = lastTime;
    lastTime = now;
}
