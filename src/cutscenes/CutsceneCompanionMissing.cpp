/*
 * Plays the page where the hero arrives alone, driven only by fixed times in tickContents. Two
 * channels are found by sound name at construction: sceneChannel for the portal's hum and rumble
 * for the cannon. Both are stopped on exit, and in the destructor while audio still exists. The
 * constructor opens the portal a quarter width left of centre and places the cannon's two layers
 * near the right edge, so that heroArrives can put the hero between them. From CHARGE_TIME on,
 * tremble moves both layers on every tick, with an amplitude that grows over 8 s.
 */
#include "cutscenes/CutsceneCompanionMissing.h"
#include "text/TextIds.h"
#include "cutscenes/ForeignGalaxyProps.h"
#include "cutscenes/ShipModel360Classic.h"
#include "effects/EnergyPull.h"
#include "effects/Portal.h"
#include "engine/Easing.h"
#include "engine/Qel.h"
#include "game/GameObject.h"
#include "menus/Starfield.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr double CHARGE_TIME = 20.1;
constexpr double FLEE_TIME = 26.1;
constexpr float TREMBLE_AMPLITUDE = 3.0f;
}

CutsceneCompanionMissing::CutsceneCompanionMissing() : sceneChannel(sound("plasmaMiss")), rumble(sound("rumble"))
{
    auto w = static_cast<float>(halfWidth());
    pSceneLayer->addChild(new Starfield(false));
    // For example, a half width of 401 gives x = -200. moveHero starts the hero from the same x.
    pPortal = new Portal(-std::trunc(w / 2.0f), 0.0f, 0.0f, 2.0f, 0xFF8000FF, true);
    pPortal->setState(Portal::STATE_OPEN);
    pSceneLayer->addChild(pPortal);
    // addCannon returns the back layer and writes the front layer through the pointer. heroArrives
    // and tremble need both layers.
    cannonBack = ForeignGalaxyProps::addCannon(pSceneLayer, "bossEggCannon", w - 110.0f, &cannonFront);
}

CutsceneCompanionMissing::~CutsceneCompanionMissing()
{
    // Both channels are stopped only while the engine and its audio still exist.
    if (qel && qel->pQelAudio) {
        sceneChannel.stop();
        rumble.stop();
    }
}

void CutsceneCompanionMissing::onExit(bool bFinished)
{
    ContextCutscene::onExit(bFinished);
    sceneChannel.stop();
    rumble.stop();
}

// Drawn between the cannon's two layers; the skid sweeps from the portal's
// side across to the right.
void CutsceneCompanionMissing::heroArrives()
{
    pHero = new ShipModel360Classic;
    pHero->thrust.setValue(0.25f);
    pSceneLayer->insertChildBefore(pHero, cannonFront);
    SoundChannel skid(sound("skid"));
    skid.setPan(-0.5f, 0.0);
    // The pan ramp is set before play, so the skid starts at -0.5 and reaches full right after 2.5
    // s.
    skid.setPan(1.0f, 2.5);
    skid.play();
}

void CutsceneCompanionMissing::moveHero(double t)
{
    // Before the hero arrives at 2.1 s, there is nothing to move.
    if (!pHero)
        return;
    auto w = static_cast<float>(halfWidth());
    if (isDuring(2.1, 5.1, t)) {
        double u = (t - 2.1) / 3.0;
        // e = 1-(1-u)² grows fast at first. The scale follows it from 0 to 1, and the heading goes
        // from -12π to π: six and a half turns that slow down as the hero comes to rest.
        auto e = static_cast<float>(1.0 - (1.0 - u) * (1.0 - u));
        pHero->position = eased({-std::trunc(w / 2.0f), 0.0f, 0.0f}, {w, 0.0f, 0.0f}, u, EASE_OUT);
        pHero->setScale(e);
        pHero->heading = 13.0f * PI * e - 12.0f * PI;
    }
    // The window lasts exactly 1 s, so t - FLEE_TIME is already the progress from 0 to 1. The hero
    // crosses from the right to 100 units past the left half width and 50 units down.
    if (isDuring(FLEE_TIME, FLEE_TIME + 1.0, t))
        pHero->position = eased({w, 0.0f, 0.0f}, {-w - 100.0f, -50.0f, 0.0f}, t - FLEE_TIME, EASE_LINEAR);
}

void CutsceneCompanionMissing::chargeCannon()
{
    auto w = static_cast<float>(halfWidth());
    // Placed at the cannon's x = w and inserted after the back layer, so it is drawn above the
    // back layer in the cannon.
    pSceneLayer->insertChildAfter(new EnergyPull(w, 0.0f, 0.0f, 1.0, 8.0f, 0.125, 1), cannonBack);
    rumble.setVolume(0.0f, 0.0);
    rumble.setVolume(1.0f, 5.0);
    // The volume and the frequency both rise over the same 5 s, so the rumble grows louder and
    // higher together.
    rumble.setFrequency(2.0f, 5.0);
    rumble.play();
    showCaption(text(textid::CUTSCENEINTRO5X4), 2.0);
}

void CutsceneCompanionMissing::tremble(double t)
{
    // The amplitude grows in a straight line from 0 at CHARGE_TIME to 3 units at 28.1 s, which is
    // END_TIME. The clamp holds it there.
    float amplitude = TREMBLE_AMPLITUDE * std::clamp(static_cast<float>((t - CHARGE_TIME) / 8.0), 0.0f, 1.0f);
    auto g = static_cast<float>(std::fmod(2.0 * std::numbers::pi * t, 1.0) - 0.25);
    // The shake is centred on halfWidth - 110, the x where the constructor placed the cannon.
    Vector3 at{static_cast<float>(halfWidth()) - 110.0f + amplitude * std::cos(6.0f * PI * g),
               amplitude * std::sin(4.0f * PI * g), 0.0f};
    // Both layers get the same point, so they stay lined up.
    for (Renderable* layer : {cannonBack, cannonFront}) {
        layer->position = at;
        layer->updateVisual();
    }
}

// The calls stand still right of the centre, extending to the left towards
// the hero, wherever he is.
void CutsceneCompanionMissing::heroCalls(int textId, double duration)
{
    showStandingBubble(static_cast<float>(halfWidth()) - 25.0f, 70.0f, text(textId), duration, false);
}

void CutsceneCompanionMissing::tickContents(double t, double dt)
{
    auto w = static_cast<float>(halfWidth());
    // The hum starts at 0.1 s, at half frequency and left of centre, and fades in over 1 s.
    if (isTime(0.1, t, dt)) {
        sceneChannel.setFrequency(0.5f, 0.0);
        sceneChannel.setPan(-0.5f, 0.0);
        sceneChannel.setVolume(0.0f, 0.0);
        sceneChannel.setVolume(1.0f, 1.0);
        sceneChannel.play();
    }
    if (isTime(2.1, t, dt))
        heroArrives();
    if (isTime(5.1, t, dt)) {
        // The portal closes at 5.1 s, just as moveHero brings the hero to rest. The hum fades over
        // 1 s at the same time.
        pPortal->setState(Portal::STATE_CLOSING);
        clientPlaySoundAt(sound("portalDisappear"), -std::trunc(w / 2.0f), 0.0f, 0.0f, 0.0f, 0.0f);
        sceneChannel.setVolume(0.0f, 1.0);
    }
    if (isTime(7.1, t, dt))
        heroCalls(textid::CUTSCENEINTRO5X1, 2.0);
    if (isTime(10.1, t, dt))
        heroCalls(textid::CUTSCENEINTRO5X2, 3.0);
    if (isTime(15.1, t, dt))
        heroCalls(textid::CUTSCENEINTRO5X3, 3.0);
    if (isTime(CHARGE_TIME, t, dt))
        chargeCannon();
    // Called on every tick from CHARGE_TIME on, because the shake depends on t.
    if (t >= CHARGE_TIME)
        tremble(t);
    if (isTime(23.1, t, dt))
        showCaption(text(textid::CUTSCENEINTRO5X5), 3.0);
    if (isTime(FLEE_TIME, t, dt) && pHero) {
        pHero->thrust.setValue(1.0f);
        pHero->heading = PI;
        pHero->setScale(1.0f);
        playSound("whistle");
    }
    moveHero(t);
    // The ending starts at 28.1 s, and the cannon's rumble fades out over half a second.
    if (playEnding(END_TIME, 1.0, t, dt))
        rumble.setVolume(0.0f, 0.5);
    ContextCutscene::tickContents(t, dt);
}
