/*
 * Shows a timed splash screen on black with no mouse pointer, which any key can end. Each entry in
 * LOGOS becomes a fading sprite at its x position.
 */
#include "menus/ContextSplash.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "render/FadingSprite.h"
#include "render/Skin.h"

namespace {
struct SplashLogo {
    const char* image;
    float x;
};
// The two logos sit 150 units left and right of the centre.
constexpr SplashLogo LOGOS[] = {
    {"halvornstudios:0", -150.0f},
    {"channelLogo:0",     150.0f},
};
}

ContextSplash::ContextSplash()
{
    duration = DURATION;
    bDeleteWhenDone = true;
    bAnyKeyCloses = true;
    bShowMousePointer = false;
    backgroundColor = 0xFF000000;
    for (const SplashLogo& logo : LOGOS) {
        auto* sprite = new FadingSprite;
        // Each sprite's 2.5 s life, fading in over 0.25 s and out over 0.5 s, fits inside the
        // screen's 3.5 s.
        sprite->duration = 2.5;
        sprite->fadeInTime = 0.25;
        sprite->fadeOutTime = 0.5;
        // Fully transparent until its first tick.
        sprite->color = 0x00FFFFFF;
        sprite->setSkin(static_cast<Skin*>(qel->pResourceManager->find(logo.image, true)));
        sprite->setPosition(logo.x, 0.0f, 0.0f);
        addChild(sprite);
    }
}

ContextSplash::~ContextSplash() = default;
