#pragma once
#include "waves/Wave.h"

// Campaign waves 45 and 84: flying saucers come in one after another from
// either side, stop over a random point, show their warning line, fire their
// beam straight down and fly back out the way they came. Variant 1 sends more
// of them, faster, on a field 1.5 times larger.
class WaveShootAndScoot : public Wave {
public:
    static constexpr float ZOOMED = 1.5f;
    // Saucers and seconds between two releases, by variant.
    static constexpr int SAUCERS[2] = {12, 16};
    static constexpr double RELEASE_INTERVAL[2] = {3.0, 1.5};

    WaveShootAndScoot();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();
};
