#pragma once
#include "waves/Wave.h"

// Campaign wave 44: two to a cell of an 8 x 4 grid, a Vorlen and an egg
// shell with a chick inside at opposite corners of the cell's square.
class WaveClassic2x2B : public Wave {
public:
    static constexpr int COLUMNS = 8;
    static constexpr int ROWS = 4;

    WaveClassic2x2B();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();
};
