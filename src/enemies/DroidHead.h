#pragma once
#include "enemies/Droid.h"

// The plain droid: it only hovers and soaks up fire.
class DroidHead : public Droid {
public:
    static constexpr int HIT_POINTS = 2000;

    DroidHead();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
