#pragma once
#include "waves/Wave.h"

// Campaign wave 27: thirty egg shells of three sizes drift across the field
// from one side, one a second, the larger ones faster and holding tougher
// enemies and more coins.
class WaveEggshells : public Wave {
public:
    static constexpr int SHELLS = 30;
    static constexpr const char* PILOT_CLASS = "UfoPilotB";

    WaveEggshells();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();

    // The size of a shell from a draw u in [0, 1): small ones are the most common.
    static int shellKind(float u);
};
