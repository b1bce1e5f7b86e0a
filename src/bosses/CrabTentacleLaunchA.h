#pragma once
#include "bosses/CrabTentacleLaunch.h"

// A launch tentacle of layout A: the lower pair of the first crab, which
// rests bent down and strikes nearly level.
class CrabTentacleLaunchA : public CrabTentacleLaunch {
public:
    // Rest, wind back and strike, for a tentacle on the right.
    static const Angles POSES[3];

    CrabTentacleLaunchA();
    ~CrabTentacleLaunchA() override;
    const RuntimeClassRecord* getClass() const override;

    void setPose(int pose) override;

    static const RuntimeClassRecord classRecord;
};
