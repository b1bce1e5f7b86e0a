#pragma once
#include "waves/Wave.h"

// Campaign wave 83, on a field 1.5 times larger: four to a cell of an 8 x 4
// grid holding the corners of a square, chicks on the odd cells and Vorlens
// on the even ones, big and small squares turning opposite ways.
class WaveClassic2x2C : public Wave {
public:
    static constexpr int COLUMNS = 8;
    static constexpr int ROWS = 4;

    WaveClassic2x2C();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    static constexpr int PER_CELL = 4;
    static constexpr float ZOOMED = 1.5f;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();
};
