#pragma once
#include "bosses/CrabSegment.h"
#include "engine/ObjectPointer.h"

// The electric prong at the end of a laser tentacle: it fires a golden beam
// from its point that stays on the point while the tentacle swings.
class CrabSegmentElectric : public CrabSegment {
public:
    static constexpr const char* SKIN = "bossCrabAttachments";
    static constexpr int FRAME = 1;
    // The sphere behind the joint, its radius times the segment's size.
    static constexpr float SPHERE_X = -38.0f;
    static constexpr float SPHERE_Y = -2.0f;
    static constexpr float SPHERE_RADIUS = 24.0f;
    // Where the beam leaves the prong, in the segment's frame.
    static constexpr float TIP_X = 30.0f;
    // The beam's grow and fade at its two ends, in seconds.
    static constexpr float BEAM_EDGE_SECONDS = 0.25f;
    static constexpr int SPARKS = 6;
    static constexpr const char* SPARK_SOUND = "electricSpark2";

    CrabSegmentElectric();
    ~CrabSegmentElectric() override;
    const RuntimeClassRecord* getClass() const override;

    // The segment's tick, then the beam, while it lives, on the prong's point.
    void tick(double time, double dt) override;
    // The segment's state, then beam (object reference).
    void netCopy(Packet* packet) override;
    // The enemy's, then the prong's picture.
    void netPostReplicate() override;
    // The segment's set-up, then its sphere.
    void local_construct(Vector3 at, float newScale, float newSize, bool bNewMirrored) override;
    // Every machine: a beam of that many seconds from the point; clients at
    // High detail also spark and crackle there.
    void local_fireSpark(float duration);

    void rpc_local_construct(Vector3 at, float newScale, float newSize, bool bNewMirrored);
    void rpc_local_fireSpark(float duration);

    static const RuntimeClassRecord classRecord;

    ObjectPointer beam{this};

private:
    void showSpark();
};
