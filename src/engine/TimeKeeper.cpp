/*
 * Reads a platform clock, preferring its high-resolution counter and falling back to the
 * millisecond clock when the counter reports no frequency. The constructor picks a timer
 * granularity, sets the counter's origin and logs how accurate a 1 ms sleep is. getPhysicalTime
 * returns seconds since that origin, never less than the last value, and after ten seconds
 * calibrates the counter once against the millisecond clock.
 */
#include "engine/TimeKeeper.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "platform/Clock.h"
#include <cmath>

const RuntimeClassRecord TimeKeeper::classRecord = registeredClassWithoutFactory<TimeKeeper>("TimeKeeper");

const RuntimeClassRecord* TimeKeeper::getClass() const { return &classRecord; }

TimeKeeper::TimeKeeper(Clock& c) : clock(c)
{
    const char* F = "TimeKeeper::TimeKeeper";
    qelLog(F, "Starting...");
    int periodMin = static_cast<int>(clock.timerPeriodMin());
    int periodMax = static_cast<int>(clock.timerPeriodMax());
    qelLog(F, "Multimedia timer granularity: wPeriodMin=%d", periodMin);
    qelLog(F, "Multimedia timer granularity: wPeriodMax=%d", periodMax);
    // Clamped to at least 1 ms and then to at most the maximum: a minimum of 0 with a maximum of
    // 1000 gives 1.
    timerPeriod = periodMin < 1 ? 1 : periodMin;
    if (timerPeriod > periodMax)
        timerPeriod = periodMax;
    qelLog(F, "Using a timer granularity of %d ms.", timerPeriod);

    counterFrequency = clock.counterFrequency();
    if (counterFrequency == 0) {
        qelLog(F, "QueryPerformanceFrequency failed (no high-performance counter available).");
    } else {
        qelLog(F, "Created high performance counter, %lld Hz.", static_cast<long long>(counterFrequency));
        bHighResolution = true;
        // At 10 MHz one count is 1e-7 seconds.
        secondsPerCount = 1.0 / static_cast<double>(counterFrequency);
        counterOrigin = clock.counter();
    }

    clock.sleepMs(1);
    // Adding 1 ms makes the logged figure the part of the second sleep beyond its 1 ms.
    double a = getTime() + 0.001;
    clock.sleepMs(1);
    qelLog(F, "Sleep() accuracy: %.3lf ms.", (getTime() - a) * 1000.0);

    tickOrigin = clock.milliseconds();
    qelLog(F, "getTickCount() origin: %lu.", static_cast<unsigned long>(tickOrigin));
    qelLog(F, "Started.");
}

TimeKeeper::~TimeKeeper() = default;

double TimeKeeper::getPhysicalTime()
{
    // Without the counter, the millisecond clock is returned as is, with no origin or clamp.
    if (!bHighResolution)
        return clock.milliseconds() / 1000.0;
    int64_t now = clock.counter();
    double t = static_cast<double>(now - counterOrigin) * secondsPerCount;
    // Holding on to the last value keeps time from running backwards.
    if (t < lastPhysicalTime)
        t = lastPhysicalTime;
    lastPhysicalTime = t;
    if (t > 10.0 && !bCalibrated)
        calibrate(now, t);
    return t;
}

void TimeKeeper::calibrate(int64_t counterNow, double t)
{
    const char* F = "TimeKeeper::getPhysicalTime";
    qelLog(F, "Calibrating timerPeriod...");
    double m = static_cast<uint32_t>(clock.milliseconds() - tickOrigin) / 1000.0;
    qelLog(F, "timeGetTime() delta: %.9lf", m);
    qelLog(F, "QueryPerformanceCounter() delta: %.9lf", t);
    double drift = m > 0.0 ? (t - m) / m : 0.0;
    qelLog(F, "QueryPerformanceCounter() drift: %.9lf%%", drift * 100.0);
    if (std::fabs(drift) > 0.02) {
        qelLog(F, "WARNING: Skew is too great. Calibrating...");
        // Scaling the rate and moving the origin together keep the current time where it was. With
        // t = 10.5 and m = 10, drift is 0.05 and the factor 10/10.5, so the adjusted delta is
        // (10.5 + 0.525) * 10/10.5 = 10.5, while later counts advance at the millisecond clock's
        // rate.
        int64_t hpcDrift = static_cast<int64_t>(drift * t * static_cast<double>(counterFrequency));
        qelLog(F, "HPCdrift: %lld", static_cast<long long>(hpcDrift));
        double factor = m / t;
        qelLog(F, "Period scaling factor: %.6lf", factor);
        secondsPerCount *= factor;
        counterOrigin -= hpcDrift;
        qelLog(F, "QueryPerformanceCounter() delta (after adjustment): %.9lf",
               static_cast<double>(counterNow - counterOrigin) * secondsPerCount);
    }
    // Set whether or not the skew was corrected, so calibration runs only once.
    bCalibrated = true;
}

void TimeKeeper::onQELmodeChange(int oldMode, int newMode)
{
    const char* F = "TimeKeeper::onQELmodeChange";
    bool bTickWhilePaused = qel && qel->bTickWhilePaused;
    // With bTickWhilePaused the watched pair is modes 2 and 1, else 3 and 2, and a missing qel
    // counts as false. Going from the first mode to the second marks discardStart, going back adds
    // the elapsed time to discardedTime, and other changes are ignored.
    int startFrom = bTickWhilePaused ? 2 : 3;
    int startTo = bTickWhilePaused ? 1 : 2;
    if (oldMode == startFrom && newMode == startTo) {
        discardStart = getPhysicalTime();
        qelLog(F, "Starting to discard time at %.3lf.", discardStart);
    } else if (oldMode == startTo && newMode == startFrom) {
        discardedTime += getPhysicalTime() - discardStart;
        qelLog(F, "Discarded time is now %.3lf.", discardedTime);
    }
}
