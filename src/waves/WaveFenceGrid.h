#pragma once
#include "waves/Wave.h"

// Campaign waves 54 and 86: ten rows of Vorlens (gunners in variant 1, on a
// field 1.5 times larger) descend together, a row every 2 s, joined across
// and to the row before by fences into a net.
class WaveFenceGrid : public Wave {
public:
    static constexpr int ROWS = 10;
    static constexpr int MAX_COLUMNS = 5;
    static constexpr float ZOOMED = 1.5f;

    WaveFenceGrid();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();
};
