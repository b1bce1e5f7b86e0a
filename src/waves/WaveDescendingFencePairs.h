#pragma once
#include "waves/Wave.h"

// Campaign waves 16 and 105: twenty rows of two Vorlens (three gunners in
// variant 1, on a field 1.5 times larger) joined by electric fences fall
// through the field, each member sliding to the next one's column so that
// the fences cross over.
class WaveDescendingFencePairs : public Wave {
public:
    static constexpr int ROWS = 20;
    static constexpr int MAX_MEMBERS = 3;
    // Columns in half widths; neighbours in a row stand at least this far apart.
    static constexpr float COLUMN_SPREAD = 1.8f;
    static constexpr float MIN_COLUMN_GAP = 0.4f;
    static constexpr float ZOOMED = 1.5f;

    WaveDescendingFencePairs();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    // Members per row in that variant.
    static int membersPerRow(int variant) { return variant == 1 ? 3 : 2; }
};
