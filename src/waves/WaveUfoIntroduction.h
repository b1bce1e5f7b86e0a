#pragma once
#include "waves/Wave.h"

// Campaign wave 22, the first saucers: twelve come in one after another from
// either side, each flies to a random point, stops, fires once, waits a
// second and flies back out the way it came. The solo player remarks on them.
class WaveUfoIntroduction : public Wave {
public:
    static constexpr int SAUCERS = 12;
    static constexpr double FIRST_DELAY = 0.0;
    static constexpr double GAP_MIN = 2.0;
    static constexpr double GAP_MAX = 3.0;
    // Flight speeds are drawn from 100 to 200 units per second.
    static constexpr float SPEED_MIN = 100.0f;
    static constexpr float SPEED_RANGE = 100.0f;
    // Stops between 0.25 below and 0.8 above the middle, from a quarter of a
    // half width short of the middle to three quarters past it.
    static constexpr float HEIGHT_RANGE = 1.05f;
    static constexpr float LOWEST = -0.25f;
    static constexpr float REACH_RANGE = 1.0f;
    static constexpr float SHORTEST_REACH = -0.25f;
    // Saucers come and go a tenth of a half width beyond the side edges.
    static constexpr float SIDE_REACH = 1.1f;
    static constexpr float HOLD_SECONDS = 1.0f;

    WaveUfoIntroduction();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();
};
