/*
 * Shows a laser shot as a position-mapped strip skin plus two flare sprites as children. Each tick
 * scrolls the strip's u coordinates and pulses the flares from a size set by scrollRate down to
 * zero over FLASH_TIME. It also fades the alpha by the square of the elapsed share and removes the
 * shot when the alpha reaches 0.
 */
#include "effects/LaserVisual.h"
#include "effects/EffectTools.h"
#include "menus/Interpolation.h"
#include "render/ParticleSprites.h"
#include "render/Quad.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr int LEFT_MIDDLE = 4;

Renderable* flareAt(const Vector3& place)
{
    auto* flare = new Renderable;
    flare->pSkin = ParticleSprites::subImage("flareSmall", 2);
    flare->setPosition(place.x, place.y, place.z);
    return flare;
}
}

// The strip maps the texture by position: its origin offset picks a random
// stretch of the frame and centres the frame's rows on the strip.
LaserVisual::LaserVisual(float x, float y, float z, float length, float angle, int frameIndex)
    : scrollRate(static_cast<float>(frameIndex + 1) * 0.5f), strip(new Quad)
{
    // scrollRate is (frameIndex + 1)/2, so frame 0 gives 0.5 and frame 2 gives 1.5. It sets both
    // the scroll speed and the flare sizes.
    position = {x, y, z};
    Quad* frame = EffectTools::frame("laser", frameIndex);
    const PixelRect& r = frame->sourceRect;
    auto frameWidth = static_cast<float>(r.width());
    strip->bMapByPosition = true;
    strip->pTexture = frame->pTexture;
    strip->mapOrigin = {-frameWidth / 2 + EffectTools::r() * frameWidth, -static_cast<float>((r.top + r.bottom) / 2),
                        0.0f};
    strip->setSourceRect(r.left, r.top, r.bottom, r.right);
    strip->setSize(length, static_cast<float>(r.height()));
    strip->setAlignment(LEFT_MIDDLE);
    bOwnsSkin = true;
    pSkin = strip;
    rotation = {0.0f, 0.0f, angle};
    updateVisual();
    startFlare = flareAt(position);
    // The end flare sits length units along the angle. For example, angle 0 with length 100 puts
    // it 100 units right of the start.
    endFlare = flareAt(position + Vector3{std::cos(angle), std::sin(angle), 0.0f} * length);
    addChild(startFlare);
    addChild(endFlare);
}

LaserVisual::~LaserVisual() = default;

void LaserVisual::tick(double time, double dt)
{
    // Every vertex's u moves by −dt·scrollRate/2. At 60 frames a second with scrollRate 0.5, that
    // is about 0.0042 per frame. The upload then pushes the changed buffer.
    for (int i = 0; i < strip->vertexBuffer.vertices; ++i)
        strip->vertexBuffer.vertexData[size_t(i)].u += -static_cast<float>(dt) * 0.5f * scrollRate;
    strip->vertexBuffer.upload();
    auto t = static_cast<float>(timeInState);
    auto flash = static_cast<float>(FLASH_TIME);
    // Each flare's scale falls linearly from its start size at t = 0 to 0 at FLASH_TIME:
    // scrollRate + 0.8 for the start flare and 2·scrollRate for the end flare. It is jittered by a
    // factor of 0.75 to 1.25 on every tick.
    startFlare->setScale(remapClamped(scrollRate + 0.8f, 0.0f, 0.0f, flash, t) * (0.75f + 0.5f * EffectTools::r()));
    endFlare->setScale(remapClamped(2 * scrollRate, 0.0f, 0.0f, flash, t) * (0.75f + 0.5f * EffectTools::r()));
    float share = std::clamp(t / flash, 0.0f, 1.0f);
    // The alpha is 255·(1 − s²), where s is the share of FLASH_TIME gone. At 0.1 s, s is 0.5 and
    // the alpha is 191; from 0.2 s on it is 0.
    int alpha = static_cast<int>(255.0f * (1.0f - share * share));
    color = EffectTools::withAlpha(color, alpha);
    if (alpha == 0)
        bRemoved = true;
    // The flares are ticked only after their scales have been set for this frame.
    QelBase::tick(time, dt);
}

void LaserVisual::render()
{
    Renderable::render();
    QelBase::render();
}
