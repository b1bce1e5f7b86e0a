#pragma once
#include "bosses/CrabTentacleLaunch.h"

// A launch tentacle of layout C: the upper pair, which rests raised high
// and strikes down from above.
class CrabTentacleLaunchC : public CrabTentacleLaunch {
public:
    // Rest, wind back and strike, for a tentacle on the right.
    static const Angles POSES[3];

    CrabTentacleLaunchC();
    ~CrabTentacleLaunchC() override;
    const RuntimeClassRecord* getClass() const override;

    void setPose(int pose) override;

    static const RuntimeClassRecord classRecord;
};
