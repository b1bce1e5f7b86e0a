#pragma once
#include "engine/QelBase.h"
#include <cstdint>

class Clock;

// The physical clock: seconds since start-up on the high-resolution counter,
// never going backwards, calibrated once against the millisecond tick, with the
// time spent outside the running mode cut out.
class TimeKeeper : public QelBase {
public:
    explicit TimeKeeper(Clock& clock);
    ~TimeKeeper() override;
    const RuntimeClassRecord* getClass() const override;
    void onQELmodeChange(int oldMode, int newMode) override;

    double getPhysicalTime();
    double getTime() { return getPhysicalTime() - discardedTime; }

    static const RuntimeClassRecord classRecord;

    int64_t counterOrigin = 0;
    int64_t counterFrequency = 0;
    double secondsPerCount = 0.0;
    bool bHighResolution = false;
    int timerPeriod = 0;
    double discardStart = 0.0;
    double discardedTime = 0.0;
    double lastPhysicalTime = 0.0;
    uint32_t tickOrigin = 0;
    bool bCalibrated = false;

private:
    void calibrate(int64_t counterNow, double t);

    Clock& clock;
};
