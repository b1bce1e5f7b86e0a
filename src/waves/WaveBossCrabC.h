#pragma once
#include "waves/WaveBoss.h"

// Campaign wave 90, the end of the ninth planet: the king of crabs, with
// throwing arms and beams, on a field half as large again.
class WaveBossCrabC : public WaveBoss {
public:
    static constexpr float ZOOMED = 1.5f;

    WaveBossCrabC();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    // The ship's line, then the crab.
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

protected:
    Look look() const override;
};
