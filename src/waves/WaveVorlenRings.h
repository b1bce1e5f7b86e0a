#pragma once
#include "waves/Wave.h"

// Campaign waves 8 and 114: six concentric arcs of Vorlens sweep through the
// field from above, even rings from left to right, odd ones back. Variant 1
// is played on a field 1.5 times larger, with more Vorlens on each ring, each
// in a bubble that comes and goes.
class WaveVorlenRings : public Wave {
public:
    static constexpr int RINGS = 6;
    static constexpr float ZOOMED = 1.5f;

    WaveVorlenRings();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    // Vorlens on ring i of a field of height h.
    static int ringCount(int ring, float h);
};
