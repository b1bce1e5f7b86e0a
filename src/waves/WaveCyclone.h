#pragma once
#include "engine/Vector3.h"
#include "waves/Wave.h"

// Campaign waves 58 and 104: eight streams of ten coin egg shells run nested
// loops that dip into the field from above, wait out of sight and run again
// until shot. Variant 1 mirrors the loops, runs them at half speed and puts a
// chick, a Vorlen or a gunner in every shell.
class WaveCyclone : public Wave {
public:
    static constexpr int STREAMS = 8;
    static constexpr int SHELLS_PER_STREAM = 10;
    static constexpr int TRACK_POINTS = 5;
    static constexpr double FIRST_RELEASE_STEP = 0.75;
    static constexpr double RELEASE_INTERVAL = 0.25;

    struct TrackPoint {
        Vector3 point;
        Vector3 tangent;
    };

    WaveCyclone();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();

    // Point n of loop k on a field of those half extents; mirror is +1 or -1.
    static TrackPoint trackPoint(int k, int n, float hw, float hh, float mirror);
};
