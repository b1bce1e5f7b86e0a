#pragma once
#include "waves/Wave.h"

// Campaign waves 92 and 97, surrounded by droids: convoys with a droid at
// both ends enter from the sides, run once round the field and leave on the
// far side. Variant 0 sends three long convoys one after the other; variant
// 1 two passes of four shorter ones, entering from four sides at once.
class WaveDroidSurround : public Wave {
public:
    static constexpr int TRACKS = 4;
    static constexpr int TRACK_POINTS = 7;
    static constexpr float SAFE_RADIUS = 200.0f;

    WaveDroidSurround();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // The title, the safe middle and the ship's line about its search.
    void local_showTitle() override;
    void local_createWave() override;

    void rpc_local_showTitle();
    void rpc_local_createWave();
};
