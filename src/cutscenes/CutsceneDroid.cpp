/*
 * Plays the droid page. A lone droid drifts into view, blinks, flashes and beeps, and then a swarm
 * appears at the right and flies left. SCRIPT supplies the timed events, and its cues reach onCue,
 * which swaps the droid's face on its sheet, adds the flash, or builds the swarm. On each tick,
 * moveDroid sets the lead droid's base position from the absolute time, and beep plays random
 * beeps inside its window. driftSwarm moves every drone by dt instead of by time, so the swarm's
 * motion builds up from tick to tick. The drones hang under droneGroup, so driftSwarm walks only
 * them.
 */
#include "cutscenes/CutsceneDroid.h"
#include "cutscenes/CutsceneScript.h"
#include "cutscenes/CutsceneSound.h"
#include "cutscenes/DroidEngine.h"
#include "effects/EffectTools.h"
#include "effects/FadingFlare.h"
#include "engine/BasicLink.h"
#include "engine/Easing.h"
#include "engine/Utilities.h"
#include "render/ParticleSprites.h"

namespace {
using S = CutsceneScript;
using C = CutsceneDroid;
// The cues from 4.0 s to 5.1 s make one blink: half shut, shut, the flash while the eyes are shut,
// half shut, then awake again.
constexpr S::Event SCRIPT[] = {
    S::fadeMusic(1.0, 3.0),
    S::cue(4.0, C::HALF_BLINK),
    S::cue(4.05, C::EYES_SHUT),
    S::cue(4.55, C::FLASH),
    S::cue(5.05, C::HALF_BLINK),
    S::cue(5.1, C::AWAKE),
    S::cue(8.1, C::SWARM),
    S::rings(10.1),
    S::end(13.1),
};

// The droid's faces on its sheet.
constexpr int FACE_AWAKE = 3;
constexpr int FACE_HALF_BLINK = 4;
constexpr int FACE_EYES_SHUT = 5;
constexpr float FLASH_RISE = 30.0f;
constexpr UColor FLASH_COLOUR = 0xFFFF2000;
constexpr double FLASH_RATE = 2.0;
constexpr double BEEPING_START = 6.1;
constexpr double BEEPING_TIME = 5.0;
constexpr UColor FAR_COLOUR = 0xFF808080;
constexpr UColor NEAR_COLOUR = 0xFFFFFFFF;
}

CutsceneDroid::CutsceneDroid()
{
    S::addStarfield(*pSceneLayer, 0);
    droid = new DroidEngine;
    droid->setSkin(ParticleSprites::subImage("droidCutscene", FACE_AWAKE));
    // The droid waits at 10 half screens until moveDroid takes over at 1 s.
    droid->basePosition = S::screens(10.0f, 0.0f);
    pSceneLayer->addChild(droid);
    droneGroup = new QelBase;
    pSceneLayer->addChild(droneGroup);
    // The camera stays at 4 half screens throughout, so the droid's path from 5.2 down to 2.9
    // crosses the view.
    setCameraPosition(S::screens(4.0f, 0.0f).x, 0.0f);
}

void CutsceneDroid::onCue(int cue)
{
    switch (cue) {
    case AWAKE:
        droid->setSkin(ParticleSprites::subImage("droidCutscene", FACE_AWAKE));
        break;
    case HALF_BLINK:
        droid->setSkin(ParticleSprites::subImage("droidCutscene", FACE_HALF_BLINK));
        break;
    case EYES_SHUT:
        droid->setSkin(ParticleSprites::subImage("droidCutscene", FACE_EYES_SHUT));
        break;
    case FLASH: {
        // The flash goes 30 units above the droid's position, not its basePosition.
        Vector3 at = droid->position + Vector3{0.0f, FLASH_RISE, 0.0f};
        pSceneLayer->addChild(
            new FadingFlare(ParticleSprites::subImage("flareMy", 0), at.x, at.y, at.z, FLASH_COLOUR, 1.0f, FLASH_RATE));
        CutsceneSound::play("droidBeep");
        break;
    }
    case SWARM:
        addSwarm();
        break;
    default:
        break;
    }
}

void CutsceneDroid::moveDroid(double t)
{
    // Between 4 s and 5.1 s no window applies, so the droid holds at 4.5 during the blink.
    if (isDuring(1.0, 4.0, t))
        droid->basePosition = S::between(S::screens(5.2f, 0.0f), S::screens(4.5f, 0.0f), S::progress(t, 1.0, 3.0),
                                         EASE_OUT);
    if (isDuring(5.1, 15.1, t))
        droid->basePosition = S::between(S::screens(4.5f, 0.0f), S::screens(2.9f, 0.0f), S::progress(t, 5.1, 10.0),
                                         EASE_IN);
}

// Beeps at random intervals, at most one a tick, fading out and moving from
// the centre to the right speaker.
void CutsceneDroid::beep(double t)
{
    // Nothing plays outside 6.1 s to 11.1 s, or before the time that the last beep set.
    if (!isDuring(BEEPING_START, BEEPING_START + BEEPING_TIME, t) || t <= nextBeepTime)
        return;
    float u = S::progress(t, BEEPING_START, BEEPING_TIME);
    // The second and third values here both follow u. Halfway, at 8.6 s, u = 0.5, so 1 - u and u
    // are both 0.5.
    CutsceneSound::playWith(CutsceneSound::find("droidBeep"), 1.0f - u, u, 1.0f);
    // The next beep comes 0.05 + 0.2·r seconds later, so r = 0.5 gives 0.15 s.
    nextBeepTime = t + 0.05 + 0.2 * EffectTools::r();
}

// Far droids small and grey just right of the view, near ones large, white
// and a little farther out; the nearer are drawn over the farther.
void CutsceneDroid::addSwarm()
{
    for (int i = 0; i < SWARM_DROIDS; ++i) {
        // share runs from 0 up to (n-1)/n, and b = share² leaves most drones small and only the
        // last few near. For example, share = 0.5 gives b = 0.25, a scale of 0.4375, and an x
        // between 5.2 and 5.625.
        float share = static_cast<float>(i) / static_cast<float>(SWARM_DROIDS);
        float b = share * share;
        auto* drone = new DroidEngine;
        drone->setSkin(ParticleSprites::subImage("droidCutscene", FACE_AWAKE));
        float r1 = EffectTools::r();
        float r2 = EffectTools::r();
        float x0 = 5.1f + 0.4f * b;
        float x1 = 5.5f + 0.5f * b;
        // y is spread from -1 to 1 half screens.
        drone->basePosition = S::screens(x0 + (x1 - x0) * r2, 2.0f * r1 - 1.0f);
        drone->setScale(0.25f + 0.75f * b);
        drone->color = lerpColor(FAR_COLOUR, NEAR_COLOUR, b);
        droneGroup->addChild(drone);
    }
}

// The smallest droids fly left at 40 units a second, the largest at almost 100.
void CutsceneDroid::driftSwarm(double dt)
{
    for (BasicLinkIterator it(droneGroup, 0); !it.bDone; it.next()) {
        auto* drone = static_cast<DroidEngine*>(it.current);
        drone->basePosition.x += static_cast<float>(dt) * (-20.0f - 80.0f * drone->droidScale);
    }
}

void CutsceneDroid::tickContents(double t, double dt)
{
    moveDroid(t);
    S::run(*this, SCRIPT, t, dt, [this](int cue) { onCue(cue); });
    beep(t);
    // The swarm is moved by dt on every tick, even before SWARM adds any drones. Until then
    // droneGroup is empty and the loop does nothing.
    driftSwarm(dt);
    ContextCutscene::tickContents(t, dt);
}

