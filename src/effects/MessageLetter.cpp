/*
 * Moves one glyph through three phases, judged by its time in state. It flies in after its delay,
 * rests at its base, then flies out over the last FLY_TIME before delay + duration, after which it
 * removes itself. place turns one eased share into stretch, shift and alpha together.
 */
#include "effects/MessageLetter.h"
#include "render/Quad.h"
#include <algorithm>

namespace {
constexpr float STRETCH = 7.0f;
constexpr float FLY_DISTANCE = 64.0f;

// This is the share of FLY_TIME gone since from, clamped to 0 to 1.
float share(double t, double from) { return static_cast<float>(std::clamp((t - from) / MessageLetter::FLY_TIME, 0.0, 1.0)); }
}

MessageLetter::MessageLetter(Quad* glyph, float x, float y, float z, double letterDelay, double letterDuration)
    : baseX(x), baseY(y), baseZ(z), delay(letterDelay), duration(letterDuration)
{
    bSkipVisibility = true;
    pSkin = glyph;
    position = {x, y, z};
    color &= 0x00FFFFFF;
    updateVisual();
}

void MessageLetter::place(float stretch, float shift, float visible)
{
    scale = {1.0f + STRETCH * stretch, 1.0f, 1.0f};
    position = {baseX + shift, baseY, baseZ};
    color = (color & 0x00FFFFFF) | (static_cast<UColor>(255.0f * visible) << 24);
    updateVisual();
}

void MessageLetter::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    double t = timeInState;
    double end = delay + duration;
    if (t > end) {
        bRemoved = true;
        return;
    }
    // A letter with no glyph never calls place, so its alpha stays 0 and it stays invisible until
    // it is removed.
    if (!pSkin)
        return;
    if (t < delay + FLY_TIME) {
        float q = 1.0f - share(t, delay);
        // q² falls from 1 to 0. At half the fly time q is 0.5, which gives a scale of 1 + 7 · 0.25
        // = 2.75, a shift of 16 and an alpha of 0.75.
        place(q * q, FLY_DISTANCE * q * q, 1.0f - q * q);
        return;
    }
    // Until end − FLY_TIME the clamp keeps p at 0, so the letter rests at its base, fully opaque.
    float p = share(t, end - FLY_TIME);
    // Besides the fly distance, the shift takes off the added width 7·p²·width, so the letter
    // stretches toward the left.
    place(p * p, -FLY_DISTANCE * p * p - STRETCH * p * p * pSkin->width, 1.0f - p * p);
}
