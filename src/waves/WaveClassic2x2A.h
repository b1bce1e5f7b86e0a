#pragma once
#include "waves/Wave.h"

// Campaign wave 17: 32 Vorlens fly in from both sides to an 8 x 4 grid and
// step round a small square each, neighbours turning opposite ways.
class WaveClassic2x2A : public Wave {
public:
    static constexpr int COLUMNS = 8;
    static constexpr int ROWS = 4;

    WaveClassic2x2A();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();
};
