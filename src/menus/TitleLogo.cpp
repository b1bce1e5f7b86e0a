/*
 * A fading sprite holding four member pictures. The lettering takes the sprite's alpha each tick.
 * The overlay and the two coronas take an alpha and post-scale from an eased shine progress driven
 * by the accumulated timer. updateVisual chains all four onto the sprite's world matrix, and
 * render draws them only once the delay has run out.
 */
#include "menus/TitleLogo.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "render/FadeTimeline.h"
#include "render/Skin.h"
#include <algorithm>

namespace {
constexpr float PI = 3.14159265358979f;

Skin* image(const char* name) { return static_cast<Skin*>(qel->pResourceManager->find(name, true)); }
}

TitleLogo::TitleLogo() : corona1("godcorona1:0", 0.0f, 1.0), corona2("godcorona2:0", 0.0f, 1.0)
{
    duration = 999999.0;
    logo.setSkin(image("logo:0"));
    logoOverlay.setSkin(image("logo:1"));
    corona1.color = 0xFFFF0000;
    corona2.color = 0xFFFF8000;
    for (AnimatedSprite* corona : {&corona1, &corona2}) {
        // The coronas are turned half a turn, and their matrices are refreshed so the turn holds
        // before the first draw.
        corona->rotation.z = PI;
        corona->updateVisual();
    }
    // At alpha 0 the shine pictures start transparent and the coronas at zero scale.
    applyShine(0);
    updateVisual();
}

TitleLogo::~TitleLogo() = default;

void TitleLogo::tick(double time, double dt)
{
    FadingSprite::tick(time, dt);
    // The top byte of the sprite's colour is its current alpha.
    int alpha = static_cast<int>(color >> 24);
    logo.color = FadeTimeline::withAlpha(logo.color, alpha);
    corona1.tick(time, dt);
    corona2.tick(time, dt);
    timer += dt;
    applyShine(alpha);
}

// The shine's progress eased out: e = 1 - (1 - u)^2.
void TitleLogo::applyShine(int alpha)
{
    // u is 0 until the timer passes delay plus 3 s and reaches 1 a second later. With delay 0 and
    // timer 3.5, u is 0.5 and e is 0.75. At alpha 255, the shine alpha is then 191 and corona1 is
    // scaled 2.25, 1.5, 0.75.
    double u = std::clamp(timer - (delay + SHINE_DELAY), 0.0, 1.0);
    auto e = static_cast<float>(1.0 - (1.0 - u) * (1.0 - u));
    // The shine alpha is multiplied by the sprite's alpha, so the shine also fades out with the
    // logo.
    int shineAlpha = static_cast<int>(255.0f * e * (static_cast<float>(alpha) / 255.0f));
    for (Renderable* r : {static_cast<Renderable*>(&logoOverlay), static_cast<Renderable*>(&corona1),
                          static_cast<Renderable*>(&corona2)})
        r->color = FadeTimeline::withAlpha(r->color, shineAlpha);
    corona1.setPostScale(3.0f * e, 2.0f * e, e);
    corona2.setPostScale(2.4f * e, 1.6f * e, 0.8f * e);
}

void TitleLogo::render()
{
    // While any delay remains, none of the four pictures is drawn.
    if (delay > 0.0)
        return;
    for (Renderable* r : {static_cast<Renderable*>(&corona1), static_cast<Renderable*>(&corona2), &logo, &logoOverlay})
        r->render();
}

void TitleLogo::updateVisual()
{
    FadingSprite::updateVisual();
    // The pictures take the sprite's matrix after the sprite's own update, so they use this
    // frame's position and scale.
    for (Renderable* r : {static_cast<Renderable*>(&logo), &logoOverlay, static_cast<Renderable*>(&corona1),
                          static_cast<Renderable*>(&corona2)})
        r->setPostMatrix(&worldMatrix);
}
