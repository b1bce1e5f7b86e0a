#pragma once
#include "waves/Wave.h"
#include "waves/WaveSweep1.h"

// Campaign waves 53 and 117: eight trains of eight enemies dive in from above
// the top edge, swoop through the lower field and climb out again to where
// they entered, over and over. Variant 1 is the mirror image at half the
// speed on a field 1.5 times larger, with a saucer in every fourth place and
// chicks in the others. The title marks the middle as a safe zone.
class WaveSweep2 : public Wave {
public:
    static constexpr int TRAINS = WaveSweep1::TRAINS;
    static constexpr int PER_TRAIN = WaveSweep1::PER_TRAIN;
    static constexpr float ZOOMED = 1.5f;
    // Laps per second, by variant.
    static constexpr float LAP_RATE[2] = {0.25f, 0.125f};
    static constexpr int TRACK_POINTS = 5;
    using TrackPoint = WaveSweep1::TrackPoint;

    WaveSweep2();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // The base title, the zoom of variant 1, then the safe-zone sign.
    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    // Point n of track i on a field of those half extents at zoom s; mirror
    // is +1 or -1.
    static TrackPoint trackPoint(int i, int n, float hw, float hh, float s, float mirror);
    // Whether member j of train g is a saucer in variant 1.
    static bool isSaucer(int g, int j) { return (g + j) % 4 == 0; }
};
