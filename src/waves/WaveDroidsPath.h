#pragma once
#include "waves/Wave.h"

// Campaign waves 94 and 98, intercepting deliveries: two long convoys, one
// after the other, rise from below the middle up one side, cross over the
// top and go down the other side out of the field; variant 1 runs the other
// way round and closes each convoy with an armed droid.
class WaveDroidsPath : public Wave {
public:
    static constexpr int CONVOYS = 2;
    static constexpr int MEMBERS = 24;
    static constexpr float SPACING = 0.25f;
    static constexpr float DANGER_RADIUS = 100.0f;

    WaveDroidsPath();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // The title, the danger low in the field and the ship's line about its search.
    void local_showTitle() override;
    void local_createWave() override;

    void rpc_local_showTitle();
    void rpc_local_createWave();
};
