#pragma once
#include "bosses/CrabTentacle.h"

class CrabSegmentElectric;

// A crab tentacle that ends in an electric prong: the crab makes it fire
// beams while it sweeps the chain through the field.
class CrabTentacleLaser : public CrabTentacle {
public:
    static constexpr float TIP_SIZE = 0.75f;
    // The tip's size at the end of a three-link chain.
    static constexpr float LONG_TIP_SIZE = 0.5625f;

    CrabTentacleLaser();
    ~CrabTentacleLaser() override;
    const RuntimeClassRecord* getClass() const override;

    // The plain links, then the prong.
    void local_construct(Vector3 at, float angle, int chain) override;
    void rpc_local_construct(Vector3 at, float angle, int chain);

    // The prong, or null (with a logged line) when the tentacle has no links
    // or its last one is no prong.
    CrabSegmentElectric* getLaserSegment() const;

    static const RuntimeClassRecord classRecord;
};
