#pragma once
#include "waves/Wave.h"

// Campaign wave 3: a fan of eight sector lines hangs from an anchor that
// sways along a figure of eight. Four enemies ride each line, Vorlens and
// chicks in a checkerboard, and every two seconds they switch between
// spreading over the whole line and bunching in its lower half.
class WaveSector : public Wave {
public:
    static constexpr int SECTORS = 8;
    static constexpr int PER_SECTOR = 4;

    WaveSector();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();
};
