#pragma once
#include "bosses/CrabTentacleLaunch.h"

// A launch tentacle of layout B: the middle pair of the king of crabs.
class CrabTentacleLaunchB : public CrabTentacleLaunch {
public:
    // Rest, wind back and strike, for a tentacle on the right.
    static const Angles POSES[3];

    CrabTentacleLaunchB();
    ~CrabTentacleLaunchB() override;
    const RuntimeClassRecord* getClass() const override;

    void setPose(int pose) override;

    static const RuntimeClassRecord classRecord;
};
