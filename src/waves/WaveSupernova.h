#pragma once
#include "waves/Wave.h"

// Campaign waves 71 to 78, the flight through the debris of a supernova: on
// a field three times as large, scrolling sideways, forty large rock chunks
// stream in from beyond the right edge, one after another; shot chunks break
// into smaller ones. The variant (0-7, the wave within the planet) raises the
// chunks' speed and their rate.
class WaveSupernova : public Wave {
public:
    static constexpr float ZOOMED = 3.0f;
    static constexpr int CHUNKS = 40;
    static constexpr int LAST_VARIANT = 7;

    WaveSupernova();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // The header and subtitle of the wave within the planet, the base's
    // title, the sideways scroll and zoom, and the ship's remark.
    void local_showTitle() override;
    // The ship's call to arms on the first wave, then the stream.
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    // How far through the planet's debris a variant lies: variant / 7, a
    // fraction from 0 to 1.
    static float progress(int waveVariant);
    // Seconds between two chunks of that variant.
    static double releaseInterval(int waveVariant);
    static float chunkSpeed(int waveVariant);
};
