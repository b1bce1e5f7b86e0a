#pragma once

class Clock;
class TimeKeeper;

// Paces the frames: at the end of each ticked frame it waits for the rest of the
// frame period and then advances the engine clock (Qel::getTime).
class QelTimer {
public:
    void wait(Clock& clock, TimeKeeper& timeKeeper, bool bSleepOnly);

    double accuracy = 0.0;
    double lastTime = 0.0;
    double previousTime = 0.0;
    double period = 0.0;
    // When above zero, every frame lasts exactly this long (headless runs on a
    // virtual clock); the settings' period is then ignored.
    double fixedFrameTime = 0.0;
};
