/*
 * Builds short-lived client effects. Each effect is handed to a layer through add, which then owns
 * it. rings and deathFlash look up their sprite first and make nothing when it is missing.
 */
#include "bosses/BossEffects.h"
#include "effects/EffectTools.h"
#include "effects/FadingFlare.h"
#include "effects/RingWave.h"
#include "game/GameController.h"
#include "render/Quad.h"
#include <numbers>

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr UColor FLASH_RED = 0xFFFF0000;
constexpr UColor FLASH_YELLOW = 0xFFFFFF00;
constexpr float FLASH_RED_SCALE = 16.0f;
constexpr float FLASH_YELLOW_SCALE = 12.0f;
constexpr double FLASH_RATE = 2.0;
}

void BossEffects::add(QelBase* layer, QelBase* effect)
{
    // Without a layer the effect has no owner, so it is deleted at once.
    if (layer)
        layer->addChild(effect);
    else
        delete effect;
}

void BossEffects::rings(QelBase* layer, const char* picture, Vector3 at, std::initializer_list<Ring> rings,
                        double rate, bool bTurned)
{
    Quad* image = EffectTools::findSprite(picture);
    if (!image)
        return;
    for (const Ring& ring : rings) {
        auto* wave = new RingWave(image, at.x, at.y, at.z, ring.colour, ring.radius, ring.lag, rate);
        if (bTurned) {
            // updateVisual applies the random turn before the wave joins the layer.
            wave->rotation.z = EffectTools::r() * TWO_PI;
            wave->updateVisual();
        }
        add(layer, wave);
    }
}

void BossEffects::deathFlash(QelBase* layer, Vector3 at, float scale)
{
    Quad* flare = EffectTools::findSprite("flareBig:0");
    if (!flare)
        return;
    add(layer, new FadingFlare(flare, at.x, at.y, at.z, FLASH_RED, FLASH_RED_SCALE * scale, FLASH_RATE));
    add(layer, new FadingFlare(flare, at.x, at.y, at.z, FLASH_YELLOW, FLASH_YELLOW_SCALE * scale, FLASH_RATE));
}

Vector3 BossEffects::fieldSize()
{
    GameController* gc = GameController::current();
    if (!gc)
        return {};
    FloatRect field = gc->getPlayfieldRect();
    // y0 is the top edge. A field from x -400 to 400 and y 300 to -300 gives 800 by 600.
    return {field.x1 - field.x0, field.y0 - field.y1, 0.0f};
}
