/*
 * Scripts the ship's arrival beside a planet and a swarm of puppets. The event table fires lines,
 * captions, rings, a music fade, the end and two camera cues, which onCue turns into 3 s slides.
 * Each tick runs the script and tumbles the hero between 2.1 and 5.1 s. From SWARM_START to
 * SWARM_END it spawns bursts of puppets near the planet into pPuppetGroup and moves all of them
 * towards the hero.
 */
#include "cutscenes/CutsceneLostInSpace.h"
#include "cutscenes/CutsceneScript.h"
#include "cutscenes/CutsceneSound.h"
#include "cutscenes/ShipModel360Classic.h"
#include "cutscenes/VorlenPuppet.h"
#include "effects/EffectTools.h"
#include "engine/BasicLink.h"
#include "engine/Easing.h"
#include "text/TextIds.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
using S = CutsceneScript;
using C = CutsceneLostInSpace;
// The two camera cues are 3 s apart, matching the 3 s slides they start.
constexpr S::Event SCRIPT[] = {
    S::cue(2.1, C::CAMERA_TO_PLANET),
    S::hero(5.1, textid::CUTSCENERETURNTOVORLENGALAXY1, 2.0),
    S::cue(5.1, C::CAMERA_TO_SHIP),
    S::hero(8.1, textid::CUTSCENERETURNTOVORLENGALAXY2, 3.0),
    S::hero(11.1, textid::CUTSCENERETURNTOVORLENGALAXY3, 3.0),
    S::hero(15.1, textid::CUTSCENERETURNTOVORLENGALAXY4, 3.0),
    S::caption(19.1, textid::CUTSCENERETURNTOVORLENGALAXY5, 2.0),
    S::caption(22.1, textid::CUTSCENERETURNTOVORLENGALAXY6, 3.0),
    S::caption(26.1, textid::CUTSCENERETURNTOVORLENGALAXY7, 3.0),
    S::caption(30.1, textid::CUTSCENERETURNTOVORLENGALAXY8, 4.0),
    S::hero(43.1, textid::CUTSCENERETURNTOVORLENGALAXY9, 3.0),
    S::rings(47.1),
    S::fadeMusic(47.1, 1.0),
    S::end(48.1),
};

constexpr float PI = std::numbers::pi_v<float>;
constexpr float PLANET_X = 2.0f;
constexpr double TUMBLE_START = 2.1;
constexpr double TUMBLE_TIME = 3.0;
constexpr double SWARM_START = 35.1;
constexpr double SWARM_END = 50.1;
// The plucks grow to full volume over the swarm's 15 s.
constexpr double SWARM_SWELL = 15.0;
// Puppets rise from within this many units of the planet's centre.
constexpr float BURST_RADIUS = 50.0f;
// A puppet needs 15 to 20 s to reach the ship.
constexpr double PUPPET_FLIGHT = 15.0;
}

CutsceneLostInSpace::CutsceneLostInSpace()
{
    S::addStarfield(*pSceneLayer, 0);
    pSceneLayer->addChild(S::newPicture("planets", 2, S::screens(PLANET_X, 0.0f)));
    pPuppetGroup = new QelBase;
    // The group is added before the hero, so in the layer's child order the ship comes after every
    // puppet.
    pSceneLayer->addChild(pPuppetGroup);
    pHero = S::newHero(S::screens(-4.0f, 0.0f), 0.25f);
    pSceneLayer->addChild(pHero);
}

void CutsceneLostInSpace::onCue(int cue)
{
    switch (cue) {
    case CAMERA_TO_PLANET:
        addSlideCamera(S::screens(0.5f, 0.0f).x, 0.0f, 3.0, EASE_IN_OUT);
        break;
    case CAMERA_TO_SHIP:
        addSlideCamera(S::screens(1.5f, 0.0f).x, 0.0f, 3.0, EASE_IN_OUT);
        break;
    default:
        break;
    }
}

// One burst a tick at most: the timer starts again from 0.
void CutsceneLostInSpace::spawnPuppets(double t, double dt)
{
    spawnTimer += dt;
    // Below the interval nothing spawns.
    if (spawnTimer < spawnInterval)
        return;
    // Reaching the interval resets the timer to 0 and drops any surplus, so a long tick still
    // yields only one burst.
    spawnTimer = 0.0;
    float angle = 2.0f * PI * EffectTools::r();
    // The radius scales linearly with r(), so bursts gather nearer the planet's centre than an
    // even spread over the disc would give.
    float distance = BURST_RADIUS * EffectTools::r();
    Vector3 at = S::screens(PLANET_X, 0.0f) + Vector3{std::cos(angle), std::sin(angle), 0.0f} * distance;
    // Volume grows from 0 at 35.1 s and would reach 1 at 50.1 s; at 42.6 s it is 0.5.
    auto volume = static_cast<float>((t - SWARM_START) / SWARM_SWELL);
    for (int i = 0; i < PUPPETS_PER_BURST; ++i) {
        auto* puppet = new VorlenPuppet(at.x, at.y, at.z);
        // For example, r() = 0.5 gives 0.875/15 progress per second, so the puppet arrives in
        // about 17.1 s.
        puppet->speed = (0.75 + 0.25 * EffectTools::r()) / PUPPET_FLIGHT;
        puppet->rotation.z = PI / 4.0f * EffectTools::r() - PI / 8.0f;
        puppet->updateVisual();
        pPuppetGroup->addChildFirst(puppet);
        Sound* pluck = CutsceneSound::pickFromGroup("vorlenPlucks");
        float pan = EffectTools::r();
        // Each puppet plays its own pluck from the group, with a random pan and a last argument
        // between 0.5 and 0.8.
        CutsceneSound::playWith(pluck, volume, pan, 0.5f + 0.3f * EffectTools::r());
    }
}

// Each puppet accelerates towards the ship, growing from nothing as it nears.
void CutsceneLostInSpace::flyPuppets(double dt)
{
    // Without a hero, the puppets head for the planet's centre instead.
    Vector3 target = pHero ? pHero->position : S::screens(PLANET_X, 0.0f);
    // Every child is cast to VorlenPuppet; spawnPuppets is what fills the group.
    for (BasicLinkIterator it(pPuppetGroup, 0); !it.bDone; it.next()) {
        auto* puppet = static_cast<VorlenPuppet*>(it.current);
        puppet->progress = std::min(puppet->progress + static_cast<float>(puppet->speed * dt), 1.0f);
        // Scale is progress squared, so a puppet is a quarter size at halfway.
        puppet->scale.x = puppet->scale.y = puppet->progress * puppet->progress;
        puppet->basePosition = S::between(puppet->homePosition, target, puppet->progress, EASE_IN);
    }
}

void CutsceneLostInSpace::tickContents(double t, double dt)
{
    S::run(*this, SCRIPT, t, dt, [this](int cue) { onCue(cue); });
    if (pHero && isDuring(TUMBLE_START, TUMBLE_START + TUMBLE_TIME, t))
        S::tumble(*pHero, S::progress(t, TUMBLE_START, TUMBLE_TIME), S::screens(-1.1f, 0.0f), S::screens(1.0f, 0.0f));
    if (isDuring(SWARM_START, SWARM_END, t)) {
        spawnPuppets(t, dt);
        // Spawning comes before flying, so new puppets take their first step on the tick they
        // appear.
        flyPuppets(dt);
    }
    ContextCutscene::tickContents(t, dt);
}

