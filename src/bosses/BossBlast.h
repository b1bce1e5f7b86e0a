#pragma once
#include "engine/UColor.h"
#include "engine/Vector3.h"
#include <vector>

// The great blast of a boss's death as the clients see and hear it: on the
// High detail setting burning fragments, then shock rings, two flares, the
// boss explosion's sound and a camera shake. Sizes are multiples of the
// boss's scale. Nothing happens on a machine that is not a client.
struct BossBlast {
    struct Ring {
        UColor colour;
        float radius;
        double rate;
    };
    struct Flare {
        UColor colour;
        float scale;
    };
    // The colour scheme of the fragments' flames (FireTrailBurst).
    int trailScheme = 0;
    // The rings' picture and whether each is turned to a random angle.
    const char* ringImage = "ringC:0";
    bool bTurnRings = false;
    std::vector<Ring> rings;
    std::vector<Flare> flares;

    void show(Vector3 at, float scale) const;
};
