#pragma once
#include "effects/EffectBurst.h"

class Skin;

// Curving spark streaks fanned out round an angle; a fan narrower than a full
// turn pushes its sparks away from straight down.
class SparkBurst : public EffectBurst {
public:
    // Fast sparks are rarer and live longer: speed and thickness run from the A
    // to the B values, the rate from rate to half of it.
    SparkBurst(Skin* sprite, int count, float x, float y, float z, float angle, float spread, float speedA,
               float speedB, float thicknessA, float thicknessB, double rate);
};
