/*
 * Plays a boss's death blast, as described by a BossBlast, on a client only. The blast is burning
 * fragments when EffectTools reports high detail, then a RingWave per ring and a FadingFlare per
 * flare, the explosion sound and a camera shake. Every effect goes to the game controller's front
 * effect layer. Speeds, sizes, radii and flare scales are multiplied by the scale passed in.
 */
#include "bosses/BossBlast.h"
#include "effects/EffectTools.h"
#include "effects/FadingFlare.h"
#include "effects/FireTrailBurst.h"
#include "effects/RingWave.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "game/GameController.h"
#include "game/GameObject.h"
#include "render/Quad.h"
#include <numbers>

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Ten fragments upwards and all round, at 200 to 600 and sizes 0.4 to 0.8
// of the boss's scale, living half a second from a quarter-second head start.
constexpr int FRAGMENTS = 10;
constexpr float FRAGMENT_SPEED_A = 200.0f;
constexpr float FRAGMENT_SPEED_B = 600.0f;
constexpr float FRAGMENT_SIZE_A = 0.4f;
constexpr float FRAGMENT_SIZE_B = 0.8f;
constexpr double FRAGMENT_LIFE = 0.5;
constexpr double FRAGMENT_HEAD_START = 0.25;
constexpr double RING_HOLLOWS_AT = 0.5;
constexpr double FLARE_RATE = 2.0;
constexpr double SHAKE = 0.12;
constexpr double SHAKE_SECONDS = 2.5;

// Without a layer the new effect is deleted, so nothing is left without an owner.
void addTo(QelBase* layer, QelBase* effect)
{
    if (layer)
        layer->addChild(effect);
    else
        delete effect;
}

}

void BossBlast::show(Vector3 at, float s) const
{
    ClientScope client;
    GameController* gc = GameController::current();
    // The method returns before any effect is made unless this is a client with a game controller.
    if (!client.isActive() || !gc)
        return;
    // For example, at scale 2 the fragments fly at 400 to 1200 with sizes 0.8 to 1.6.
    if (EffectTools::isHighDetail())
        addTo(gc->frontEffectLayer,
              new FireTrailBurst(nullptr, FRAGMENTS, at.x, at.y, at.z, PI / 2.0f, 2.0f * PI, FRAGMENT_SPEED_A * s,
                                 FRAGMENT_SPEED_B * s, FRAGMENT_SIZE_A * s, FRAGMENT_SIZE_B * s, FRAGMENT_LIFE,
                                 FRAGMENT_HEAD_START, trailScheme));
    // The rings and the flares are each skipped when their sprite is not found, but the sound and
    // the shake still run.
    if (Quad* image = EffectTools::findSprite(ringImage)) {
        for (const Ring& ring : rings) {
            auto* wave =
                new RingWave(image, at.x, at.y, at.z, ring.colour, ring.radius * s, RING_HOLLOWS_AT, ring.rate);
            // A turned ring gets a random rotation about z after it is built, and updateVisual is
            // called after that change.
            if (bTurnRings) {
                wave->rotation.z = EffectTools::r() * 2.0f * PI;
                wave->updateVisual();
            }
            addTo(gc->frontEffectLayer, wave);
        }
    }
    if (Quad* image = EffectTools::findSprite("flareBig:0"))
        for (const Flare& flare : flares)
            addTo(gc->frontEffectLayer,
                  new FadingFlare(image, at.x, at.y, at.z, flare.colour, flare.scale * s, FLARE_RATE));
    EnemyLooks::playSound("explosionBoss", at, 0.0f, 0.0f);
    clientShakeCamera(SHAKE, SHAKE_SECONDS);
}
