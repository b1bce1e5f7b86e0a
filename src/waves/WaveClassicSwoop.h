#pragma once
#include "waves/Wave.h"

// Campaign wave 41: eight columns of five chicks swoop in to their places
// about a swaying leader; a column's Vorlens replace them once all its
// chicks are gone.
class WaveClassicSwoop : public Wave {
public:
    static constexpr int COLUMNS = 8;
    static constexpr int PER_SQUAD = 5;

    WaveClassicSwoop();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();
};
