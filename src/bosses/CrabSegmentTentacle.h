#pragma once
#include "bosses/CrabSegment.h"

// A plain link of a crab tentacle's chain; a left-hand tentacle shows the
// mirrored picture.
class CrabSegmentTentacle : public CrabSegment {
public:
    static constexpr const char* SKIN = "bossCrabTentacle";
    static constexpr int FRAME = 0;
    static constexpr int MIRRORED_FRAME = 1;
    // The sphere behind the joint.
    static constexpr float SPHERE_X = -60.0f;
    static constexpr float SPHERE_Y = -2.0f;
    static constexpr float SPHERE_RADIUS = 24.0f;

    CrabSegmentTentacle();
    ~CrabSegmentTentacle() override;
    const RuntimeClassRecord* getClass() const override;

    // The enemy's, then the picture of the segment's side.
    void netPostReplicate() override;
    // The segment's set-up, then its sphere.
    void local_construct(Vector3 at, float newScale, float newSize, bool bNewMirrored) override;
    void rpc_local_construct(Vector3 at, float newScale, float newSize, bool bNewMirrored);

    static const RuntimeClassRecord classRecord;
};
