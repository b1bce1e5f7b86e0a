#pragma once
#include "enemies/VorlenGunner.h"

// A gunner that a boss launches: it counts in no statistic and pays 1 point.
class VorlenGunnerLaunched : public VorlenGunner {
public:
    VorlenGunnerLaunched();
    const RuntimeClassRecord* getClass() const override;

    void netPostReplicate() override;

    static const RuntimeClassRecord classRecord;
};
