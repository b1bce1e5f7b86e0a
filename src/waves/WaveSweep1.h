#pragma once
#include "engine/Vector3.h"
#include "waves/Wave.h"

class EnemyGroupTimed;
class MotionSegment;
class PathTrack;
class WaveBuilder;

// Campaign waves 15 and 85: eight trains of eight Vorlens run for ever along
// fixed open tracks that start and end outside the field: a shallow arc
// across, then up from below the bottom edge, then back along the mirror
// train's arcs the other way, with a second's pause off screen between runs.
// Variant 1 flies gunners, faster, on a field 1.5 times larger. The title
// marks the middle as a safe zone. The trains are shared with WaveSweep2.
class WaveSweep1 : public Wave {
public:
    static constexpr int TRAINS = 8;
    static constexpr int PER_TRAIN = 8;
    static constexpr float ZOOMED = 1.5f;
    // Runs along a track per second (a run lasts 1 / rate), by variant.
    static constexpr float RUN_RATE[2] = {0.35f, 0.5f};
    static constexpr float PAUSE_SECONDS = 1.0f;
    static constexpr int TRACK_POINTS = 3;

    struct TrackPoint {
        Vector3 point;
        Vector3 tangent;
    };

    WaveSweep1();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // The base title, the zoom of variant 1, then the safe-zone sign.
    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    // Point n of the across track (bUpward false) or the upward track of
    // index i on a field of those half extents.
    static TrackPoint trackPoint(int i, bool bUpward, int n, float hw, float hh);
    // The train whose runs mirror train g's.
    static int mirrorTrain(int g) { return g < 4 ? g + 4 : g - 4; }

    // Train g of either sweep: in the wave-object layer, setting off g/8 s
    // after the wave and letting its members go a quarter second apart.
    static EnemyGroupTimed* train(WaveBuilder& build, int g);
    // An open track of rate 0 through the points.
    static PathTrack* openTrack(WaveBuilder& build, const TrackPoint* points, int count);
    // A run along the track at an even pace, from one offset to the other.
    static MotionSegment* run(PathTrack* track, float from, float to, float rate, bool bReversed = false);
};
