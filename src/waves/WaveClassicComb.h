#pragma once
#include "waves/Wave.h"

// Campaign wave 26: 64 riders, chicks and every eighth a saucer pilot, on a
// loop across the top with six teeth hanging down.
class WaveClassicComb : public Wave {
public:
    static constexpr int RIDERS = 64;
    static constexpr int PILOT_EVERY = 8;
    // The saucer class of the pilots, found by its registered name.
    static constexpr const char* PILOT_CLASS = "UfoPilotB";

    WaveClassicComb();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();
};
