#pragma once
#include "waves/WaveBoss.h"

// Campaign wave 50, the end of the fifth planet: the crab is back, armed with
// electric beams.
class WaveBossCrabB : public WaveBoss {
public:
    WaveBossCrabB();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    // The ship's line, then the crab.
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

};
