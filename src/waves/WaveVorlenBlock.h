#pragma once
#include "waves/Wave.h"

// A spare formation the campaign does not use: the flag of the first wave
// flown by 32 Vorlens, without its swing.
class WaveVorlenBlock : public Wave {
public:
    static constexpr int COLUMNS = 8;
    static constexpr int ROWS = 4;

    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();
};
