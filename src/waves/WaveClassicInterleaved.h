#pragma once
#include "waves/Wave.h"

// Campaign waves 51 and 111: on three flat loops, gunners and Vorlens (or,
// in variant 1, barriers) shuttle half a lap at a time, the two passes of a
// loop half a lap apart.
class WaveClassicInterleaved : public Wave {
public:
    static constexpr int TRACKS = 3;
    static constexpr int PER_PASS = 8;

    WaveClassicInterleaved();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();
};
