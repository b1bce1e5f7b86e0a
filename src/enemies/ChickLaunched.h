#pragma once
#include "enemies/Chick.h"

// A chick that a boss releases: it counts in no statistic and pays 1 point.
class ChickLaunched : public Chick {
public:
    ChickLaunched();
    const RuntimeClassRecord* getClass() const override;

    void netPostReplicate() override;

    static const RuntimeClassRecord classRecord;
};
