#pragma once
#include "engine/Vector3.h"
#include "waves/Wave.h"

// Campaign wave 7: a chain of 65 enemies, chicks with a Vorlen in every
// eighth place, follows one track that comes down from the top left, winds
// inwards in shrinking loops round the middle of the field and leaves through
// the bottom edge. The title marks the middle as a safe zone.
class WaveSpiral : public Wave {
public:
    static constexpr int MEMBERS = 65;
    static constexpr int VORLEN_EVERY = 8;
    static constexpr int LOOP_POINTS = 11;

    WaveSpiral();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    struct TrackPoint {
        Vector3 point;
        Vector3 tangent;
    };
    // Point i of the track on a field of those half extents: the entry, the
    // eleven loop points, the exit.
    static TrackPoint trackPoint(int i, float hw, float hh);
};
