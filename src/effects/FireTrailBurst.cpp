/*
 * Spawns count fire-trail emitters as children, and with a debris sheet as many debris pieces.
 * Each fragment has its own direction, and its speed, size and life come from one shared random
 * factor. The burst removes itself once all of them are gone.
 */
#include "effects/FireTrailBurst.h"
#include "effects/DebrisPiece.h"
#include "effects/EffectTools.h"
#include "effects/FireTrailEmitter.h"
#include "engine/UColor.h"

namespace {
struct Scheme {
    UColor smokeStart, smokeEnd, flameStart, flameEnd;
};

// The flames end transparent: they fade out while they shift colour.
constexpr Scheme SCHEMES[FireTrailBurst::NUMSCHEMES] = {
    {0xFF606060, 0xFFCCCCCC, 0xFFFFFFFF, 0x00FFFF80},
    {0xFFFFFF00, 0xFF800000, 0xFFFF8080, 0x00FFFF80},
    {0xFFFF0000, 0xFFFFFF00, 0xFFFFFFFF, 0x00FF0000},
    {0xFFFF4000, 0xFFCC0000, 0xFFFFFFFF, 0x00FFFFFF},
    {0xFF0040FF, 0xFF0000FF, 0xFFFFFFFF, 0x00FFFFFF},
    {0xFFFF00FF, 0xFF8000FF, 0xFFFFFFFF, 0x00FFFFFF},
    {0xFF00FF00, 0xFF00FF00, 0xFFFFFFFF, 0x00FFFFFF},
};
}

FireTrailBurst::FireTrailBurst(Texture* debrisSprite, int count, float x, float y, float z, float angle,
                               float spread, float speedA, float speedB, float sizeA, float sizeB, double rate,
                               double startTime, int colourScheme)
{
    const Scheme& c = SCHEMES[colourScheme >= 0 && colourScheme < NUMSCHEMES ? colourScheme : 0];
    for (int i = 0; i < count; ++i) {
        float r = EffectTools::r();
        // f = 1 - 0.75r² lies between 0.25 and 1, mostly near 1; r = 0.5 gives 0.8125, so most
        // fragments sit close to the A values.
        float f = 1.0f - 0.75f * r * r;
        // Directions spread evenly across spread, centred on angle.
        float a = angle + spread * (EffectTools::r() - 0.5f);
        float speed = speedB + (speedA - speedB) * f;
        float size = sizeA + (sizeB - sizeA) * f;
        // life runs from 0.4375·rate at f = 0.25 up to rate at f = 1, and the emitter takes it as
        // its rate.
        double life = 0.25 * rate + (rate - 0.25 * rate) * f;
        addChild(new FireTrailEmitter(x, y, z, a, speed, size, life, startTime, c.flameStart, c.flameEnd,
                                      c.smokeStart, c.smokeEnd));
        if (debrisSprite)
            addChild(new DebrisPiece(debrisSprite, x, y, z, a, speed, size, true, life, startTime));
    }
}
