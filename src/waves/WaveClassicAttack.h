#pragma once
#include "waves/Wave.h"

// Campaign wave 81: columns of cells, each holding a chick, a Vorlen and a
// gunner that fly in one after another, swoop to the bottom edge in turn.
class WaveClassicAttack : public Wave {
public:
    static constexpr int COLUMNS = 8;
    static constexpr int ROWS = 4;

    WaveClassicAttack();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();
};
