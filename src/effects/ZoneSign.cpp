/*
 * Draws a slowly turning ring of repeated warning-strip images round a radius, with a text label
 * child at the centre. Each tick it turns the ring, fades the ring's alpha in and out over
 * FADE_TIME at each end of duration, and removes itself once shownTime passes duration. The label
 * is given the same duration and fade times at construction.
 */
#include "effects/ZoneSign.h"
#include "app/Global.h"
#include "effects/EffectTools.h"
#include "menus/Interpolation.h"
#include "render/Quad.h"
#include "render/RingQuad.h"
#include "render/TextLabel.h"
#include <cmath>
#include <numbers>

namespace {
constexpr double FADE_TIME = 0.5;
constexpr float TURN_RATE = 0.125f;
constexpr int CENTRED_ON_Y = 0x10;
}

float ZoneSign::stripSpan(float radius)
{
    float circumference = 2.0f * std::numbers::pi_v<float> * radius;
    // Quarters of a repeat per 256 units of circumference, rounded down. With radius 100, the
    // circumference is about 628.3, which gives floor(9.82) = 9 quarters, so the span is 2.25.
    return std::floor(circumference / 256.0f * 4.0f) * 0.25f;
}

ZoneSign::ZoneSign(float x, float y, float z, float radius, UColor colour, const std::string& text)
    : ring(new RingQuad(EffectTools::isHighDetail() ? 64 : 32))
{
    Quad* strip = EffectTools::sprite("warningStrip:0");
    ring->setImage(strip, stripSpan(radius));
    // The outer and inner radii sit half a strip height either side of radius, so the strip is
    // centred on it.
    ring->setRadii(radius + strip->height / 2, radius - strip->height / 2);
    bOwnsSkin = true;
    pSkin = ring;
    position = {x, y, z};
    color = colour;
    updateVisual();

    label = new TextLabel(x, y, z, text, global->fontSmallOutline, colour);
    label->alignment |= CENTRED_ON_Y;
    label->bShadow = false;
    // These values are copied when the ring is made; changing duration afterwards does not reach
    // the label.
    label->duration = duration;
    label->fadeInTime = FADE_TIME;
    label->fadeOutTime = FADE_TIME;
    addChild(label);
}

ZoneSign::~ZoneSign() = default;

void ZoneSign::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    // The ring turns at 0.125 radians per second.
    rotation.z += TURN_RATE * static_cast<float>(dt);
    float alpha = 255.0f;
    auto shown = static_cast<float>(shownTime);
    auto end = static_cast<float>(duration);
    // Alpha ramps from 0 to 255 over the first half second and back to 0 over the last. The fixed
    // 0.5 bounds match FADE_TIME, so both need changing together.
    if (shownTime < FADE_TIME)
        alpha = remapClamped(0.0f, 255.0f, 0.0f, 0.5f, shown);
    else if (duration - shownTime < FADE_TIME)
        alpha = remapClamped(255.0f, 0.0f, end - 0.5f, end, shown);
    color = EffectTools::withAlpha(color, static_cast<int>(alpha));
    updateVisual();
    // shownTime advances after the alpha is set, so the first frame draws at alpha 0.
    shownTime += dt;
    if (shownTime > duration)
        bRemoved = true;
}

void ZoneSign::render()
{
    // Ring first, then the children with the label, so the text sits on top.
    Renderable::render();
    QelBase::render();
}
