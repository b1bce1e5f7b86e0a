#pragma once
#include "waves/Wave.h"

// Campaign waves 91 and 96, the supply droids: ten convoys of food bubbles
// behind a droid cross the field from alternate sides, one every 4 s. In
// variant 0 each crosses straight and its droid's death ends it; in variant
// 1 each steps from one height to another, has a droid at both ends and
// takes two kills.
class WaveDroidHorizontal : public Wave {
public:
    static constexpr int CONVOYS = 10;
    static constexpr double CONVOY_INTERVAL = 4.0;
    static constexpr float SPACING = 0.5f;
    static constexpr float SPEED = 80.0f;
    static constexpr int MIN_MEMBERS = 3;
    static constexpr int MAX_MEMBERS = 9;

    WaveDroidHorizontal();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // The title and the ship's line about its search.
    void local_showTitle() override;
    void local_createWave() override;
    // The wave's objects go; in variant 0 the ship has a word about it.
    void local_finish() override;

    void rpc_local_showTitle();
    void rpc_local_createWave();
    void rpc_local_finish();

private:
    bool isStepped() const { return variant != 0; }
};
