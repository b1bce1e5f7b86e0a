#pragma once
#include "effects/EffectBurst.h"

class Texture;

// Falling, tumbling debris of one kind.
class DebrisBurst : public EffectBurst {
public:
    // Kinds of debris: one image each, or a random one of a group.
    enum DebrisKind {
        DEBRIS_NUT = 0,
        DEBRIS_SCREW = 1,
        DEBRIS_PANEL = 2,
        DEBRIS_GLASS = 3,
        DEBRIS_GLASS2 = 4,
        DEBRIS_EGGSHELL = 5,
        DEBRIS_METAL = 6,  // nut, screw or panel
        DEBRIS_ANY_GLASS = 7,
        DEBRIS_ANY = 8,    // any of 0-5
    };

    // Speed and scale run together from the B to the A values. With bFade the
    // pieces shrink away after their life; without it they fall until they
    // leave the visible area.
    DebrisBurst(int debrisKind, int count, float x, float y, float z, float angle, float spread, float speedA,
                float speedB, float scaleA, float scaleB, bool bFade, double rate, double startTime);

    // The debris sheet of a kind; kinds 6-8 draw from the machine's generator.
    // A kind outside 0..8 gives the nut.
    static Texture* pickDebrisSprite(int debrisKind);
};
