#pragma once
#include "waves/Wave.h"

// Campaign waves 33 and 36: the feather belt again, with squads of three to
// seven Vorlens hidden in it that fly out of it in single file, a quarter
// faster than the feathers.
class WaveFeatherAmbush : public Wave {
public:
    static constexpr double RELEASE_INTERVAL = 0.375;
    static constexpr double SQUAD_INTERVAL = 0.25;
    // Every third item from the first is a feather, the others squads.
    static constexpr int FEATHER_EVERY = 3;
    static constexpr int MIN_SQUAD = 3;
    static constexpr int SQUAD_SIZES = 5;
    static constexpr int FRAME_BASES = 48;
    static constexpr int LOOK_AT_PLAYER = 2;

    WaveFeatherAmbush();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    static bool isFeather(int item) { return item % FEATHER_EVERY == 0; }
};
