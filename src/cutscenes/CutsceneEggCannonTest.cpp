/*
 * Plays the test-shot page by the clock. tickContents fires the cannon at 1 s; from then on flyEgg
 * carries the egg to the dark sphere and splats it, explode bursts the sphere at 9.25 s,
 * DialogueScript::play shows the lines, and rush pulls the puppets towards the hero from
 * RUSH_START. The egg and the sphere's cracked overlay are ProgressBars, so the splat is drawn by
 * moving their values in opposite directions. The music is dipped at the shot, restored at 15.25 s
 * and faded to silence once playEnding reports the end.
 */
#include "cutscenes/CutsceneEggCannonTest.h"
#include "text/TextIds.h"
#include "cutscenes/DialogueScript.h"
#include "cutscenes/ForeignGalaxyProps.h"
#include "cutscenes/ShipModel360Classic.h"
#include "cutscenes/VorlenPuppet.h"
#include "effects/DebrisBurst.h"
#include "effects/EffectTools.h"
#include "effects/FireTrailBurst.h"
#include "effects/SparkBurst.h"
#include "engine/Easing.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menus/ProgressBar.h"
#include "menus/Starfield.h"
#include "render/ExplosionParticleBurst.h"
#include "render/FlareSparkBurst.h"
#include "render/MovingCamera.h"
#include "render/ParticleSprites.h"
#include "render/Skin.h"
#include "render/Sound.h"
#include "render/SoundStream.h"
#include <algorithm>
#include <numbers>

namespace {
constexpr int line(int n) { return textid::CUTSCENEINTRO6X1 + n - 1; }
constexpr float PI = std::numbers::pi_v<float>;

using D = DialogueScript;
// The hero's only line, at 25.25 s, starts with RUSH_START. The last caption ends at 31.25 s, four
// seconds before END_TIME.
constexpr DialogueScript::Line LINES[] = {
    {5.25, D::CAPTION, line(1), 3.0, false},  {10.25, D::CAPTION, line(2), 3.0, false},
    {15.25, D::CAPTION, line(3), 3.0, false}, {19.25, D::CAPTION, line(4), 3.0, false},
    {25.25, D::HERO, line(5), 3.0, false},    {28.25, D::CAPTION, line(6), 3.0, false},
};

constexpr double FIRE_TIME = 1.0;
// The egg flies for IMPACT_TIME - FIRE_TIME = 2 s, the divisor in flyEgg, then splats for 0.25 s,
// which matches the factor 4 there.
constexpr double IMPACT_TIME = 3.0;
constexpr double SPLAT_END = 3.25;
constexpr double EXPLOSION_TIME = 9.25;
// The sphere's explosion throws three rings of sparks, the faster ones
// living longer.
struct SparkRing {
    float speedMin, speedMax;
    double rate;
};
constexpr SparkRing SPARK_RINGS[] = {{400.0f, 800.0f, 1.0}, {300.0f, 600.0f, 0.8}, {200.0f, 400.0f, 0.6}};

// The muzzle point lies a quarter of the cannon's width left of its centre.
constexpr float MUZZLE_SHARE = 0.25f;

ProgressBar* newBar(const char* sheet, int barIndex)
{
    auto* bar = new ProgressBar(ParticleSprites::texture(sheet), -1, barIndex, false);
    bar->rotation.z = PI;
    return bar;
}
}

CutsceneEggCannonTest::CutsceneEggCannonTest()
{
    auto w = static_cast<float>(halfWidth());
    auto* stars = new Starfield(false);
    stars->setScale(0.5f);
    pSceneLayer->addChild(stars);
    ForeignGalaxyProps::addSuns(pSceneLayer, static_cast<float>(halfHeight()));
    pHero = new ShipModel360Classic;
    pHero->thrust.setValue(0.25f);
    pHero->position = {3.5f * w, -75.0f, 0.0f};
    pHero->setScale(0.25f);
    pHero->heading = PI;
    pSceneLayer->addChild(pHero);
    deathStar = new Renderable;
    deathStar->setSkin(ParticleSprites::subImage("deathstar", 0));
    deathStar->position = {w, 0.0f, 0.0f};
    deathStar->updateVisual();
    pSceneLayer->addChild(deathStar);
    deathStarOverlay = newBar("deathstar", 1);
    deathStarOverlay->position = {w + 10.0f, 0.0f, 0.0f};
    deathStarOverlay->updateVisual();
    pSceneLayer->addChild(deathStarOverlay);
    float x0 = 4.5f * w;
    puppetGroupA = new QelBase;
    pSceneLayer->addChild(puppetGroupA);
    ForeignGalaxyProps::addCloud(puppetGroupA, ForeignGalaxyProps::upperCloud(x0), true);
    // addCannon returns the back layer and writes the front layer through the pointer. It is
    // called between adding the two puppet groups, the upper cloud before it and the lower one
    // after.
    cannonBack = ForeignGalaxyProps::addCannon(pSceneLayer, "eggCannonCutscene", x0, &cannonFront);
    puppetGroupB = new QelBase;
    pSceneLayer->addChild(puppetGroupB);
    ForeignGalaxyProps::addCloud(puppetGroupB, ForeignGalaxyProps::lowerCloud(x0), false);
    // Where the previous page's camera ended.
    setCameraPosition(4.0f * w, 0.0f);
}

Vector3 CutsceneEggCannonTest::muzzle() const
{
    // The muzzle is a quarter of the front picture's width left of its centre; for a 400-wide
    // picture, that is 100 units left.
    return cannonFront->position - Vector3{MUZZLE_SHARE * cannonFront->pSkin->width, 0.0f, 0.0f};
}

// A flash with sparks and a ball of fire, both right after the given layer.
void CutsceneEggCannonTest::addMuzzleFlash(QelBase* after)
{
    Vector3 m = muzzle();
    auto* sparks = new FlareSparkBurst(10, m.x, m.y, m.z, 200.0f, 600.0f, PI, PI / 2.0f, 0, 1.0, 0.4f);
    pSceneLayer->insertChildAfter(sparks, after);
    auto* fire = new ExplosionParticleBurst(16, m.x - 50.0f, m.y, m.z, 100.0f, 300.0f, PI, PI / 2.0f, 0.5, 1.0, 1.0f,
                                            2.0f, 0xFFFF8000);
    pSceneLayer->insertChildAfter(fire, after);
}

void CutsceneEggCannonTest::fire()
{
    // egg is set here and never cleared, so tickContents calls flyEgg on every tick from the shot
    // on.
    egg = newBar("eggCannonEgg", 0);
    egg->setValue(1.0f);
    pSceneLayer->insertChildBefore(egg, cannonFront);
    addMuzzleFlash(cannonBack);
    addMuzzleFlash(egg);
    camera()->shake(0.1, 2.0);
    playSound("cannonFire");
    // The music dips to 0.01 over a second; the fadeMusic(1.0f, 3.0) call at 15.25 s restores it.
    fadeMusic(0.01f, 1.0);
    // The camera slides to x = halfWidth, where the sphere stands, during the same 2 s that the
    // egg flies.
    addSlideCamera(static_cast<float>(halfWidth()), 0.0f, 2.0, EASE_IN_OUT);
}

void CutsceneEggCannonTest::flyEgg(double t, double dt)
{
    auto w = static_cast<float>(halfWidth());
    if (isDuring(FIRE_TIME, IMPACT_TIME, t)) {
        // The flight is linear from 4.5 to 1.3 half-widths; at t = 2 s the progress is 0.5 and the
        // egg is at 2.9 half-widths.
        egg->position = eased({4.5f * w, 0.0f, 0.0f}, {1.3f * w, 0.0f, 0.0f}, (t - FIRE_TIME) / 2.0, EASE_LINEAR);
        egg->updateVisual();
    }
    if (isTime(IMPACT_TIME, t, dt)) {
        camera()->shake(0.1, 0.5);
        playSound("eggShellCrack");
        sound("eggSplat")->playAtFrequency(0.75f);
    }
    if (isDuring(IMPACT_TIME, SPLAT_END, t)) {
        // u runs from 0 to 1 over the quarter second after impact. At u = 0.5 the egg is at 1.1
        // half-widths, its bar is half shown and the cracked overlay is half revealed. The shards
        // start 37.5 units behind the egg's x, and their y spread grows with u, so the first ones
        // leave on the axis.
        auto u = static_cast<float>(4.0 * (t - IMPACT_TIME));
        egg->position = eased({1.3f * w, 0.0f, 0.0f}, {0.9f * w, 0.0f, 0.0f}, u, EASE_LINEAR);
        egg->updateVisual();
        egg->setValue(1.0f - u);
        deathStarOverlay->setValue(u);
        // Shell shards burst from the egg's nose as it splats.
        float y = (100.0f * EffectTools::r() - 50.0f) * u;
        pSceneLayer->addChild(new DebrisBurst(DebrisBurst::DEBRIS_EGGSHELL, 2, egg->position.x - 75.0f * (1.0f - u), y,
                                              0.0f, PI, 2.0f * PI, 200.0f, 600.0f, 0.5f, 1.0f, false, 1.0, 0.0));
    }
    // The end values are set exactly here because the last tick inside the splat window may stop
    // short of u = 1.
    if (isTime(SPLAT_END, t, dt)) {
        egg->setValue(0.0f);
        deathStarOverlay->setValue(1.0f);
        static_cast<SoundStream*>(qel->pResourceManager->find("soundSuspense", true))->playIfInactive();
    }
}

void CutsceneEggCannonTest::explode()
{
    Vector3 p{static_cast<float>(halfWidth()), 0.0f, 0.0f};
    camera()->shake(0.12, 2.5);
    // Seven fire trails, a hundred metal pieces, twenty sparks per ring and ten explosion puffs:
    // far heavier than the egg's two shards per tick.
    pSceneLayer->addChild(new FireTrailBurst(ParticleSprites::texture("debrisPanel"), 7, p.x, p.y, p.z, PI / 2.0f,
                                             1.5f * PI, 300.0f, 600.0f, 0.5f, 1.0f, 0.5, 0.125, 0));
    pSceneLayer->addChild(new DebrisBurst(DebrisBurst::DEBRIS_METAL, 100, p.x, p.y, p.z, PI / 2.0f, 1.5f * PI, 50.0f,
                                          400.0f, 0.2f, 0.5f, false, 0.5, 0.0));
    for (const SparkRing& ring : SPARK_RINGS)
        pSceneLayer->addChild(new SparkBurst(ParticleSprites::subImage("sparkB", 1), 20, p.x, p.y, p.z, 0.0f, 2.0f * PI,
                                             ring.speedMin, ring.speedMax, 1.0f, 1.0f, ring.rate));
    pSceneLayer->addChild(
        new ExplosionParticleBurst(10, p.x, p.y, p.z, 20.0f, 200.0f, 0.0f, 2.0f * PI, 0.3, 0.6, 3.0f, 4.0f, 0xFFFFFFFF));
    sound("explosionBoss")->playAtFrequency(0.5f);
    sound("explosionMetalLarge")->playAtFrequency(0.5f);
}

// The puppets head for the ship, each at its own pace, while the cannon
// drifts away and the plucking swells.
void CutsceneEggCannonTest::rush(double t, double dt)
{
    // The rush window lasts 9 s but u divides by 15, so u tops out at 0.6. A puppet's share is u
    // times its speed, capped at 1: a puppet with speed 2 arrives at u = 0.5, 7.5 s in, while one
    // with speed 1 gets only 60 % of the way.
    auto u = static_cast<float>((t - RUSH_START) / 15.0);
    for (QelBase* group : {puppetGroupA, puppetGroupB}) {
        for (BasicLink* c = group->firstChild; c; c = c->nextSibling) {
            if (c->bRemoved || c->bHidden)
                continue;
            // Every child of the two groups that is not removed or hidden is taken to be a
            // VorlenPuppet.
            auto* puppet = static_cast<VorlenPuppet*>(c);
            // The target is the hero's current place on each tick, so the puppets follow the ship
            // if it moves.
            puppet->basePosition.interpolate(puppet->homePosition, pHero->position,
                                             std::min(u * static_cast<float>(puppet->speed), 1.0f), EASE_IN);
        }
    }
    auto w = static_cast<float>(halfWidth());
    for (Renderable* layer : {cannonBack, cannonFront}) {
        layer->position = eased({4.5f * w, 0.0f, 0.0f}, {6.0f * w, 0.0f, 0.0f}, u, EASE_IN);
        layer->updateVisual();
    }
    // The timer starts at 0 and resets to 0 on each pluck, so plucks come at most once a tick,
    // about every 0.1 s, and each is given the rush's progress u.
    pluckTimer += dt;
    if (pluckTimer >= pluckInterval) {
        pluckTimer = 0.0;
        ForeignGalaxyProps::playPluck(u);
    }
}

void CutsceneEggCannonTest::tickContents(double t, double dt)
{
    if (isTime(FIRE_TIME, t, dt))
        fire();
    if (egg)
        flyEgg(t, dt);
    if (isTime(EXPLOSION_TIME, t, dt))
        explode();
    if (isTime(10.25, t, dt)) {
        // The sphere is removed a second after its explosion; setting the overlay's value to 0
        // hides the cracked look at the same moment.
        deathStar->remove();
        deathStar = nullptr;
        deathStarOverlay->setValue(0.0f);
    }
    if (isTime(15.25, t, dt))
        fadeMusic(1.0f, 3.0);
    if (isTime(20.25, t, dt)) {
        // The hero is put straight at 3.25 half-widths, and the camera slides back over 5 s to 4
        // half-widths, where the page began.
        pHero->position = {3.25f * static_cast<float>(halfWidth()), -75.0f, 0.0f};
        addSlideCamera(4.0f * static_cast<float>(halfWidth()), 0.0f, 5.0, EASE_IN_OUT);
    }
    DialogueScript::play(*this, LINES, t, dt);
    if (isDuring(RUSH_START, RUSH_START + 9.0, t))
        rush(t, dt);
    // The true result from playEnding starts a one-second fade of the music to silence.
    if (playEnding(END_TIME, 2.0, t, dt))
        fadeMusic(0.0f, 1.0);
    ContextCutscene::tickContents(t, dt);
}
