#pragma once
#include "waves/Wave.h"

// Campaign waves 11 and 101: 32 Vorlens wobble on anchors that slide in
// from the left; in variant 1 each carries a bubble.
class WaveClassicWobble : public Wave {
public:
    static constexpr int COLUMNS = 8;
    static constexpr int ROWS = 4;

    WaveClassicWobble();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();
};
