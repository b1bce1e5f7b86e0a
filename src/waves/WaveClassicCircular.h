#pragma once
#include "waves/Wave.h"

// Campaign wave 21: 48 arrivals circle the whole field before taking their
// places about a swaying leader, chicks round the edge of the block and
// Vorlens inside.
class WaveClassicCircular : public Wave {
public:
    static constexpr int COLUMNS = 8;
    static constexpr int ROWS = 6;

    WaveClassicCircular();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();
};
