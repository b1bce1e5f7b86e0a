#pragma once
#include "enemies/DroidHeadGunner.h"

// A gunner's looks and hit points without its weapon.
class DroidHeadGunnerIdle : public DroidHeadGunner {
public:
    DroidHeadGunnerIdle();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
