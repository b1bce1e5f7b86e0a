#pragma once
#include "engine/QelBase.h"

// The damage the local player dealt in one frame, as the HUD's destruction
// meter keeps it for a quarter second.
class DamageSample : public QelBase {
public:
    DamageSample(float amount, double time) : amount(amount), time(time) {}

    float amount;
    // The HUD's context time when it was taken.
    double time;
};
