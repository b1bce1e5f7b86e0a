/*
 * Spawns count DebrisPiece children in one burst. Each piece gets its own random heading round
 * angle, a speed and scale tied together by one draw, and a sheet chosen for it by
 * pickDebrisSprite.
 */
#include "effects/DebrisBurst.h"
#include "effects/DebrisPiece.h"
#include "effects/EffectTools.h"
#include "engine/QelRandom.h"

namespace {
const char* const DEBRIS_IMAGES[] = {"debrisNut",   "debrisScrew",  "debrisPanel",
                                     "debrisGlass", "debrisGlass2", "debrisEggshell"};
}

DebrisBurst::DebrisBurst(int debrisKind, int count, float x, float y, float z, float angle, float spread,
                         float speedA, float speedB, float scaleA, float scaleB, bool bFade, double rate,
                         double startTime)
{
    for (int i = 0; i < count; ++i) {
        // One draw sets both speed and scale: u = 0 gives speedB with scaleA, u = 1 gives speedA
        // with scaleB.
        float u = EffectTools::r();
        // r() - 0.5 spreads headings over spread, centred on angle.
        float a = angle + spread * (EffectTools::r() - 0.5f);
        Texture* frames = pickDebrisSprite(debrisKind);
        addChild(new DebrisPiece(frames, x, y, z, a, speedB + u * (speedA - speedB), scaleA + (scaleB - scaleA) * u,
                                 bFade, rate, startTime));
    }
}

Texture* DebrisBurst::pickDebrisSprite(int debrisKind)
{
    int image = DEBRIS_NUT;
    switch (debrisKind) {
    case DEBRIS_METAL:
        // Picks one of sheets 0-2: nut, screw or panel.
        image = qelRand() % 3;
        break;
    case DEBRIS_ANY_GLASS:
        // Picks sheet 3 or 4.
        image = DEBRIS_GLASS + qelRand() % 2;
        break;
    case DEBRIS_ANY:
        image = qelRand() % 6;
        break;
    default:
        // Kinds 0-5 pass through; anything else keeps the nut, so the index always falls within
        // the six-name table.
        if (debrisKind >= DEBRIS_NUT && debrisKind <= DEBRIS_EGGSHELL)
            image = debrisKind;
        break;
    }
    return EffectTools::sheet(DEBRIS_IMAGES[image]);
}
