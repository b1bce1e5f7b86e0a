#pragma once
#include "waves/Wave.h"

// Campaign wave 95, the droid highway: four rows of eight droids stream
// across the field in alternating directions, wrapping round at the ends,
// and sway together on a small figure-eight. No row ends by itself: the wave
// lasts until all 32 droids are destroyed.
class WaveDroidRows : public Wave {
public:
    static constexpr int ROWS = 4;
    static constexpr int PER_ROW = 8;

    WaveDroidRows();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // The title and the ship's line about its search.
    void local_showTitle() override;
    void local_createWave() override;

    void rpc_local_showTitle();
    void rpc_local_createWave();
};
