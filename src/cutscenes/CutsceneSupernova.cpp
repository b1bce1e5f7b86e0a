/*
 * Plays the supernova page from a timed script. Each tick, S::run fires the SCRIPT events that
 * fall in it and hands cues to onCue, which opens and closes the portal, moves the camera, rumbles
 * or explodes. flare then adds bursts of light between 22.1 s and 112.1 s. burst and flare share
 * burstTimer and burstInterval: burst sets the wait and flare counts it down. explode adds the
 * rings, a flash and a sound, and shakes the game's own cameras as well.
 */
#include "cutscenes/CutsceneSupernova.h"
#include "cutscenes/CutsceneScript.h"
#include "cutscenes/CutsceneSound.h"
#include "effects/EffectTools.h"
#include "effects/FadingFlare.h"
#include "effects/RingWave.h"
#include "effects/SupernovaPlanet.h"
#include "engine/ContextBlender.h"
#include "engine/Easing.h"
#include "game/GameController.h"
#include "render/MovingCamera.h"
#include "render/ParticleSprites.h"
#include "text/TextIds.h"
#include <algorithm>

namespace {
using S = CutsceneScript;
using C = CutsceneSupernova;
// Events are in time order, and some pairs share a time: caption 21 and the camera's return to the
// star at 101.1, and the last caption and the explosion at 112.1, the moment the quickening ends.
constexpr S::Event SCRIPT[] = {
    S::cue(1.1, C::OPEN),
    S::cue(3.1, C::EMERGE),
    S::cue(6.1, C::CLOSE),
    S::hero(8.1, textid::CUTSCENESUPERNOVA1, 2.0),
    S::cue(11.1, C::FIRST_RUMBLE),
    S::hero(13.1, textid::CUTSCENESUPERNOVA2, 2.0),
    S::cue(16.1, C::TO_STAR),
    S::caption(19.1, textid::CUTSCENESUPERNOVA3, 3.0),
    S::caption(27.1, textid::CUTSCENESUPERNOVA4, 3.0),
    S::cue(31.1, C::TO_SHIP),
    S::hero(35.1, textid::CUTSCENESUPERNOVA5, 2.0),
    S::hero(39.1, textid::CUTSCENESUPERNOVA6, 3.0),
    S::caption(43.1, textid::CUTSCENESUPERNOVA7, 3.0),
    S::caption(47.1, textid::CUTSCENESUPERNOVA8, 3.0),
    S::caption(51.1, textid::CUTSCENESUPERNOVA9, 3.0),
    S::hero(55.1, textid::CUTSCENESUPERNOVA10, 3.0),
    S::hero(59.1, textid::CUTSCENESUPERNOVA11, 4.0),
    S::hero(64.1, textid::CUTSCENESUPERNOVA12, 3.0),
    S::caption(68.1, textid::CUTSCENESUPERNOVA13, 3.0),
    S::caption(72.1, textid::CUTSCENESUPERNOVA14, 4.0),
    S::caption(77.1, textid::CUTSCENESUPERNOVA15, 3.0),
    S::caption(81.1, textid::CUTSCENESUPERNOVA16, 3.0),
    S::caption(85.1, textid::CUTSCENESUPERNOVA17, 3.0),
    S::hero(89.1, textid::CUTSCENESUPERNOVA18, 3.0),
    S::caption(93.1, textid::CUTSCENESUPERNOVA19, 3.0),
    S::caption(97.1, textid::CUTSCENESUPERNOVA20, 3.0),
    S::caption(101.1, textid::CUTSCENESUPERNOVA21, 3.0),
    S::cue(101.1, C::TO_STAR),
    S::caption(105.1, textid::CUTSCENESUPERNOVA22, 2.0),
    S::caption(108.1, textid::CUTSCENESUPERNOVA23, 2.0),
    S::caption(112.1, textid::CUTSCENESUPERNOVA24, 3.0),
    S::cue(112.1, C::EXPLODE),
    S::rings(115.1),
    S::fadeMusic(115.1, 1.0),
    S::end(116.1),
};

constexpr int RED_SKY = 1;
constexpr UColor PORTAL_COLOUR = 0xFFCC0000;
constexpr float STAR_X = 10.0f;
constexpr float SHIP_X = 2.0f;
// The star's flares: steady, then quickening to the explosion.
constexpr double STEADY_START = 22.1;
// The quickening window runs from here to QUICKENING_END, right after the steady window.
constexpr double QUICKENING_START = 101.1;
constexpr double QUICKENING_END = 112.1;
// The quickening is at full strength 10 s after it starts, at 111.1, one second before the
// explosion.
constexpr double QUICKENING_RAMP = 10.0;
constexpr float STEADY_SHARD = 1.7f;
constexpr double STEADY_SHAKE = 0.019;
constexpr float STEADY_VOLUME = 0.25f;
constexpr float STEADY_FREQUENCY = 0.55f;

// The rings of fire of the explosion, drawn in this order.
struct Ring {
    UColor colour;
    double rate;
};
// Each ring's rate goes to its RingWave; the three rates are 1.0, 0.8 and 0.6.
constexpr Ring RINGS[] = {{0xFFFF8000, 1.0}, {0xFFFFCC00, 0.8}, {0xFFFFFFFF, 0.6}};
constexpr float RING_RADIUS = 1200.0f;
constexpr double RING_INNER_LAG = 0.25;
constexpr float FLASH_SCALE = 16.0f;
constexpr double FLASH_RATE = 0.1;
constexpr double GAME_SHAKE = 0.12;
constexpr double GAME_SHAKE_TIME = 2.5;

// The game's cameras behind the story pages shake too. Pages run only in a
// client's tree, where the call runs here and goes nowhere else.
void shakeGameCameras(double amplitude, double duration)
{
    // With no current controller the shake is left out.
    if (GameController* controller = GameController::current())
        controller->rpc_client_shakeCamera(static_cast<float>(amplitude), static_cast<float>(duration));
}
}

CutsceneSupernova::CutsceneSupernova() : ContextCutscenePassage("plasmaMiss")
{
    S::addStarfield(*pSceneLayer, RED_SKY);
    Vector3 star = S::screens(STAR_X, 0.0f);
    // The star sits at STAR_X, the same x that TO_STAR and explode use.
    pStar = new SupernovaPlanet(star.x, star.y, star.z);
    pSceneLayer->addChild(pStar);
}

void CutsceneSupernova::burst(float shardSize, double shakeAmplitude, double shakeTime, double nextInterval,
                              float volume, float frequency)
{
    // A shardSize of 0, as the first rumble passes, gives shake and sound but no shaft of light.
    if (shardSize > 0.0f)
        pStar->spawnLightShard(shardSize);
    camera()->shake(shakeAmplitude, shakeTime);
    // flare waits this long before the next burst.
    burstInterval = nextInterval;
    CutsceneSound::playWith(CutsceneSound::find("supernovaBlast"), volume, 0.0f, frequency);
}

void CutsceneSupernova::onCue(int cue)
{
    switch (cue) {
    case OPEN:
        openPortalBehind(0.0f, PORTAL_COLOUR);
        break;
    case EMERGE:
        heroEmerges(S::screens(SHIP_X, 0.0f).x);
        break;
    case CLOSE:
        closePortal(S::screens(-1.0f, 0.0f));
        break;
    case FIRST_RUMBLE:
        // Passing the current burstInterval leaves the wait as it was, 1.0 at the start.
        burst(0.0f, 0.1, 2.0, burstInterval, 0.5f, 0.5f);
        break;
    case TO_STAR:
        addSlideCamera(S::screens(STAR_X, 0.0f).x, 0.0f, 3.0, EASE_IN_OUT);
        break;
    case TO_SHIP:
        addSlideCamera(S::screens(SHIP_X, 0.0f).x, 0.0f, 3.0, EASE_IN_OUT);
        break;
    case EXPLODE:
        explode();
        break;
    default:
        break;
    }
}

// At most one flare a tick: the timer starts again from 0, whatever it ran over.
void CutsceneSupernova::flare(double t, double dt)
{
    // Outside both windows the timer does not run, so the first steady flare comes one
    // burstInterval after 22.1 s.
    bool bSteady = isDuring(STEADY_START, QUICKENING_START, t);
    bool bQuickening = isDuring(QUICKENING_START, QUICKENING_END, t);
    if (!bSteady && !bQuickening)
        return;
    burstTimer += dt;
    if (burstTimer < burstInterval)
        return;
    burstTimer = 0.0;
    if (bSteady) {
        // k is both the shake time and the wait before the next flare, so a longer shake is
        // followed by a longer pause.
        double k = 0.75 + 1.25 * EffectTools::r();
        burst(STEADY_SHARD, STEADY_SHAKE, k, k, STEADY_VOLUME, STEADY_FREQUENCY);
        return;
    }
    // At t = 106.1, k = 0.5: interval 0.55, shard 4.5, shake 0.055, volume 0.5, frequency 0.75. At
    // k = 1 the flares come every 0.1 s with shard 8.
    auto k = static_cast<float>(std::clamp((t - QUICKENING_START) / QUICKENING_RAMP, 0.0, 1.0));
    double interval = 1.0 - 0.9 * k;
    burst(1.0f + 7.0f * k, 0.01 + 0.09 * k, interval, interval, k, 0.5f + 0.5f * k);
}

void CutsceneSupernova::explode()
{
    Vector3 star = S::screens(STAR_X, 0.0f);
    // The rings are added in table order, so the later ones are drawn over the earlier.
    for (const Ring& ring : RINGS)
        pSceneLayer->addChild(new RingWave(EffectTools::sprite("ringB:0"), star.x, star.y, star.z, ring.colour,
                                           RING_RADIUS, RING_INNER_LAG, ring.rate));
    pSceneLayer->addChild(new FadingFlare(ParticleSprites::subImage("flareBig", 0), star.x, star.y, star.z, 0xFFFFFFFF,
                                          FLASH_SCALE, FLASH_RATE));
    shakeGameCameras(GAME_SHAKE, GAME_SHAKE_TIME);
    CutsceneSound::playAtFrequency("explosionBoss", 0.5f);
}

void CutsceneSupernova::tickContents(double t, double dt)
{
    // The script runs first, so a cue fired this tick takes effect before tumbleOut and the
    // flares.
    S::run(*this, SCRIPT, t, dt, [this](int cue) { onCue(cue); });
    tumbleOut(t, {}, S::screens(SHIP_X, 0.0f));
    flare(t, dt);
    ContextCutscenePassage::tickContents(t, dt);
}

