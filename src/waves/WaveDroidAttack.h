#pragma once
#include "waves/Wave.h"

// Campaign wave 93, the security droid patrol: twelve armed droids, one
// every 3 s, each darting from outside the field to a random point, firing
// once and going back the way it came. In variant 1 they come from any side,
// from behind the ship too.
class WaveDroidAttack : public Wave {
public:
    static constexpr int DROIDS = 12;
    static constexpr double DROID_INTERVAL = 3.0;
    static constexpr float DANGER_RADIUS = 100.0f;

    WaveDroidAttack();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // The title, the danger low in the field and the ship's line about its search.
    void local_showTitle() override;
    void local_createWave() override;

    void rpc_local_showTitle();
    void rpc_local_createWave();
};
