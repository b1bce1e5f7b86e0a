#pragma once
#include "engine/Vector3.h"
#include "waves/Wave.h"

// Campaign waves 61, 64 and 67: a block of thirty Morraks, six columns by
// five rows, that walks down a zig-zag from the top of the field and falls
// away after two minutes. From the second variant on every Morrak leaves the
// block in its turn, dives below the field, comes back from the top and flies
// back into its slot.
class WaveMorraks : public Wave {
public:
    static constexpr int COLUMNS = 6;
    static constexpr int ROWS = 5;
    // The zig-zag: its parameter runs 0.008 per second, so it is walked once
    // in 125 s and then held.
    static constexpr float TRACK_RATE = 0.008f;
    static constexpr int TRACK_TURNS = 16;

    WaveMorraks();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();

    // The sprite variant of a Morrak in that row in that wave variant.
    static int spriteVariant(int waveVariant, int row);
    // How long a Morrak waits in its slot before each dive, in seconds.
    static float diveWait(int column, int row);
    // How long a dive and a return each take in that wave variant.
    static float diveSeconds(int waveVariant);
    // The zig-zag's corner n (0-15) below the height y0.
    static Vector3 trackCorner(int n, float y0);
};
