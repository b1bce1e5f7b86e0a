#pragma once
#include "effects/EffectBurst.h"

class Texture;

// Burning fragments that fly out, fall and leave trails of flame and smoke,
// each optionally carrying a piece of debris.
class FireTrailBurst : public EffectBurst {
public:
    // Smoke and flame colours by scheme: 0 grey, 1 yellow to dark red, 2 red
    // to yellow, 3 orange, 4 blue, 5 purple, 6 green.
    static constexpr int NUMSCHEMES = 7;

    // debrisSprite: a debris sheet (DebrisBurst::pickDebrisSprite) or null for
    // flames alone. Speed, size and rate run from the B to the A values, most
    // fragments near A. A scheme outside 0..6 takes scheme 0.
    FireTrailBurst(Texture* debrisSprite, int count, float x, float y, float z, float angle, float spread,
                   float speedA, float speedB, float sizeA, float sizeB, double rate, double startTime,
                   int colourScheme);
};
