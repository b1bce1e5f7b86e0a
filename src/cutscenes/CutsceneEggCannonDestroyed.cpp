/*
 * Drives the cannon's destruction page from one timed script. Each tick, tickContents shakes the
 * cannon, lets CutsceneScript::run fire the due events (whose cues reach onCue), sweeps explosions
 * and slides the hero out. Once CANNON_GONE has removed both cannon layers and nulled their
 * pointers, every helper that touches the cannon returns early on a null cannonFront. The script's
 * shock cues at 1, 3 and 5 s share their starts with SHOCKS, and BLAST at 14 s shares its start
 * with SWEEP_START.
 */
#include "cutscenes/CutsceneEggCannonDestroyed.h"
#include "cutscenes/CutsceneScript.h"
#include "cutscenes/CutsceneSound.h"
#include "cutscenes/ShipModel360Classic.h"
#include "effects/DebrisBurst.h"
#include "effects/FadingFlare.h"
#include "effects/FireTrailBurst.h"
#include "effects/SparkBurst.h"
#include "engine/Easing.h"
#include "engine/Qel.h"
#include "render/ExplosionParticleBurst.h"
#include "render/MovingCamera.h"
#include "render/ParticleSprites.h"
#include "render/QelAudio.h"
#include "render/Skin.h"
#include "text/TextIds.h"
#include <cmath>
#include <numbers>

namespace {
using S = CutsceneScript;
using C = CutsceneEggCannonDestroyed;
// HERO_LEAVES at 22 s matches the literal 22.0 that starts the hero's slide in tickContents. That
// slide lasts HERO_LEAVING, 10 s, so it runs one second past end(31.0).
constexpr S::Event SCRIPT[] = {
    S::cue(1.0, C::SHOCK1),
    S::cue(3.0, C::SHOCK2),
    S::cue(5.0, C::SHOCK3),
    S::cue(6.0, C::SPARKS),
    S::heroLeft(9.0, textid::CUTSCENEWIN1X1, 2.0),
    S::cue(14.0, C::BLAST),
    S::cue(16.0, C::CANNON_GONE),
    S::cue(20.0, C::VICTORY_MUSIC),
    S::hero(22.0, textid::CUTSCENEWIN1X2, 2.0),
    S::cue(22.0, C::HERO_LEAVES),
    S::caption(26.0, textid::CUTSCENEWIN1X3, 2.0),
    S::rings(29.0),
    S::end(31.0),
};

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;

// The three shocks: start, length and the multiplier of the phase; each
// begins with a rumble that fades over the shock.
struct Shock {
    double start;
    double length;
    int multiplier;
};
// onCue indexes this by cue - SHOCK1, so the entries must keep the order SHOCK1..SHOCK3. The
// windows 1–1.5, 3–4 and 5–7 s never overlap, so at most one of them shakes the cannon at a time.
constexpr Shock SHOCKS[] = {{1.0, 0.5, 1}, {3.0, 1.0, 1}, {5.0, 2.0, 2}};

constexpr float HERO_SCALE = 0.25f;
constexpr float HERO_START_X = -0.45f;
constexpr float HERO_END_X = 1.25f;
constexpr double HERO_LEAVING = 10.0;
constexpr float SLOW_THRUST = 0.25f;
constexpr float THRUST_SPEED = 0.5f;
// Sparks fly from the cannon's muzzle, 0.4 of its width left of its centre.
constexpr float MUZZLE_SHARE = 0.4f;
constexpr double SWEEP_START = 14.0;
constexpr double SWEEP_TIME = 0.5;
}

CutsceneEggCannonDestroyed::CutsceneEggCannonDestroyed() : cannonCentre(S::screens(0.25f, 0.0f))
{
    S::addStarfield(*pSceneLayer, 0);
    Vector3 sun = S::screens(-1.0f, 1.0f);
    S::addHomeSun(*pSceneLayer, sun.x, sun.y);
    pHero = S::newHero(S::screens(HERO_START_X, 0.0f), SLOW_THRUST, THRUST_SPEED);
    pHero->setScale(HERO_SCALE);
    pHero->heading = 0.0f;
    pSceneLayer->addChild(pHero);
    cannonBack = S::newPicture("eggCannonCutscene", 0, cannonCentre);
    pSceneLayer->addChild(cannonBack);
    cannonFront = S::newPicture("eggCannonCutscene", 1, cannonCentre);
    pSceneLayer->addChild(cannonFront);
}

Vector3 CutsceneEggCannonDestroyed::shakeOffset(double t, double start, double length, int multiplier)
{
    float u = S::progress(t, start, length);
    float phase = TWO_PI * static_cast<float>(multiplier) * u;
    // q is the fractional part of phase minus a quarter, so it lies in [-0.25, 0.75). At u = 0 it
    // is -0.25, where cos(-1.5π) and sin(-π) are both 0, so each shock starts from rest; the
    // factor 1 - u brings it back to rest at the end. Example, multiplier 1, u = 0.5: phase ≈
    // 3.1416, q ≈ -0.108, offset ≈ (-0.455, -0.978) × 0.5 = (-0.23, -0.49).
    float q = phase - std::floor(phase) - 0.25f;
    return Vector3{std::cos(3.0f * TWO_PI * q), std::sin(2.0f * TWO_PI * q), 0.0f} * (1.0f - u);
}

float CutsceneEggCannonDestroyed::cannonWidth() const { return cannonFront->pSkin->width; }

void CutsceneEggCannonDestroyed::onCue(int cue)
{
    switch (cue) {
    case SHOCK1:
    case SHOCK2:
    case SHOCK3:
        CutsceneSound::playFading("rumble", SHOCKS[cue - SHOCK1].length);
        break;
    case SPARKS:
        throwSparks();
        break;
    case BLAST:
        CutsceneSound::playAtFrequency("explosionBoss", 0.5f);
        CutsceneSound::playAtFrequency("explosionMetalLarge", 0.5f);
        camera()->shake(0.08, 4.0);
        break;
    case CANNON_GONE:
        cannonFront->remove();
        cannonBack->remove();
        // Clearing both pointers is what stops shakeCannon, throwSparks and sweepExplosions from
        // touching the removed layers; cannonWidth must not run after this point.
        cannonFront = cannonBack = nullptr;
        break;
    case VICTORY_MUSIC:
        qel->pQelAudio->playMusic(CutsceneSound::music("musicWin"));
        break;
    case HERO_LEAVES:
        pHero->thrust.setTarget(1.0f, 0.0f);
        break;
    default:
        break;
    }
}

void CutsceneEggCannonDestroyed::shakeCannon(double t)
{
    if (!cannonFront)
        return;
    for (const Shock& shock : SHOCKS) {
        if (!isDuring(shock.start, shock.start + shock.length, t))
            continue;
        Vector3 at = cannonCentre + shakeOffset(t, shock.start, shock.length, shock.multiplier);
        // Both layers get the same place so the front picture stays over the back one. Outside
        // every shock the layers keep the small offset left by the last shaken tick.
        for (Renderable* layer : {cannonBack, cannonFront}) {
            layer->position = at;
            layer->updateVisual();
        }
    }
}

// From the cannon's muzzle, as it is shaken in this tick.
void CutsceneEggCannonDestroyed::throwSparks()
{
    if (!cannonFront)
        return;
    // cannonFront->position already holds this tick's shaken place: tickContents shakes the cannon
    // before running the script, and SPARKS at 6 s falls inside the third shock.
    Vector3 at = cannonFront->position + Vector3{-MUZZLE_SHARE * cannonWidth(), 0.0f, 0.0f};
    pSceneLayer->insertChildBefore(new SparkBurst(ParticleSprites::subImage("sparkB", 0), 6, at.x, at.y, at.z, PI, PI,
                                                  50.0f, 200.0f, 0.5f, 1.0f, 4.0),
                                   cannonFront);
    pSceneLayer->insertChildBefore(
        new FadingFlare(ParticleSprites::subImage("flareMy", 0), at.x, at.y, at.z, 0xFFFFFF80, 1.0f, 4.0), cannonFront);
    CutsceneSound::play("electricSpark2");
}

// The bursts sweep from 0.4 of the cannon's width left of its centre to as far
// right; at most one a tick, since the timer starts again from 0.
void CutsceneEggCannonDestroyed::sweepExplosions(double t, double dt)
{
    if (!cannonFront || !isDuring(SWEEP_START, SWEEP_START + SWEEP_TIME, t))
        return;
    // spawnTimer starts equal to spawnInterval, so the first tick of the sweep bursts at once;
    // resetting the timer to 0 drops any overshoot.
    spawnTimer += dt;
    if (spawnTimer < spawnInterval)
        return;
    spawnTimer = 0.0;
    float u = S::progress(t, SWEEP_START, SWEEP_TIME);
    // The offset runs from -0.4 to +0.4 of the cannon's width. For a 200-wide picture, u = 0 gives
    // -80, u = 0.5 gives the centre and u = 1 gives +80.
    explodeAt(cannonCentre + Vector3{(2.0f * MUZZLE_SHARE * u - MUZZLE_SHARE) * cannonWidth(), 0.0f, 0.0f});
}

void CutsceneEggCannonDestroyed::explodeAt(const Vector3& q)
{
    pSceneLayer->addChild(new FireTrailBurst(ParticleSprites::texture("debrisPanel"), 3, q.x, q.y, q.z, PI / 2.0f,
                                             3.0f * PI / 2.0f, 300.0f, 600.0f, 0.5f, 1.0f, 0.5, 0.125, 0));
    pSceneLayer->addChild(new DebrisBurst(DebrisBurst::DEBRIS_METAL, 10, q.x, q.y, q.z, PI / 2.0f, 3.0f * PI / 2.0f,
                                          50.0f, 400.0f, 0.2f, 1.0f, false, 0.5, 0.0));
    struct Sparks {
        float slow, fast;
        double rate;
    };
    for (Sparks s : {Sparks{400.0f, 800.0f, 1.0}, Sparks{300.0f, 600.0f, 0.8}, Sparks{200.0f, 400.0f, 0.6}})
        pSceneLayer->addChild(new SparkBurst(ParticleSprites::subImage("sparkB", 1), 2, q.x, q.y, q.z, 0.0f, TWO_PI,
                                             s.slow, s.fast, 1.0f, 1.0f, s.rate));
    pSceneLayer->addChild(
        new ExplosionParticleBurst(1, q.x, q.y, q.z, 20.0f, 200.0f, 0.0f, TWO_PI, 0.3, 0.6, 3.0f, 4.0f, 0xFFFFFFFF));
}

void CutsceneEggCannonDestroyed::tickContents(double t, double dt)
{
    // shakeCannon must come before the script so that SPARKS reads the shaken position. The sweep
    // follows the script, so it starts in the same tick as BLAST at 14 s.
    shakeCannon(t);
    S::run(*this, SCRIPT, t, dt, [this](int cue) { onCue(cue); });
    sweepExplosions(t, dt);
    if (isDuring(22.0, 22.0 + HERO_LEAVING, t)) {
        pHero->position = S::between(S::screens(HERO_START_X, 0.0f), S::screens(HERO_END_X, 0.0f),
                                     S::progress(t, 22.0, HERO_LEAVING), EASE_IN);
        pHero->updateVisual();
    }
    ContextCutscene::tickContents(t, dt);
}

