#pragma once
#include "waves/Wave.h"

// Campaign wave 1: a flag of 32 chicks in 8 columns of 4 hangs from an
// invisible leader that circles slowly near the centre of the play field; the
// columns swing up and down one after the other, so that the flag waves. The
// chicks fly in from above the screen to their places.
class WaveClassicFlag : public Wave {
public:
    static constexpr int COLUMNS = 8;
    static constexpr int ROWS = 4;

    WaveClassicFlag();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();
};
