#pragma once
#include "waves/Wave.h"

// Campaign wave 12: barriers for the first time. Three curved rows of
// barriers fan out from the top centre and stay, guarding a single Vorlen
// that roams the upper half of the field behind them; it is the only enemy
// the wave waits for.
class WaveBarrierIntroduction : public Wave {
public:
    static constexpr int ROWS = 3;

    WaveBarrierIntroduction();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();
};
