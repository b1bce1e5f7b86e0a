/*
 * Runs the cannon meeting page from a CutsceneScript table. Each tick, moveCannon places the
 * cannon from the clock, CutsceneScript::run fires the due events and passes their cues to onCue,
 * and moveHero slides the hero within two windows. Camera slides, thrust changes and the switch of
 * music all happen in onCue.
 */
#include "cutscenes/CutsceneEggCannonMet.h"
#include "cutscenes/CutsceneScript.h"
#include "cutscenes/CutsceneSound.h"
#include "cutscenes/ShipModel360Classic.h"
#include "engine/Easing.h"
#include "engine/Qel.h"
#include "render/QelAudio.h"
#include "text/TextIds.h"
#include <cmath>

namespace {
using S = CutsceneScript;
using C = CutsceneEggCannonMet;
// SLOW_DOWN fires twice, at 4.1 and 21.1 s. CANNON_MUSIC at 17.1 s follows the one-second music
// fade at 15.1 s, and it also restores full thrust before the hero's second slide from 18.1 s.
constexpr S::Event SCRIPT[] = {
    S::cue(1.1, C::CAMERA_IN),
    S::cue(4.1, C::SLOW_DOWN),
    S::hero(7.1, textid::CUTSCENESOLARSYSTEM1, 3.0),
    S::hero(11.1, textid::CUTSCENESOLARSYSTEM2, 3.0),
    S::cue(15.1, C::CAMERA_TO_CANNON),
    S::fadeMusic(15.1, 1.0),
    S::cue(17.1, C::CANNON_MUSIC),
    S::caption(18.1, textid::CUTSCENESOLARSYSTEM3, 3.0),
    S::cue(21.1, C::SLOW_DOWN),
    S::hero(23.1, textid::CUTSCENESOLARSYSTEM4, 2.0),
    S::hero(27.1, textid::CUTSCENESOLARSYSTEM5, 9.0),
    S::caption(37.1, textid::CUTSCENESOLARSYSTEM6, 2.0),
    S::caption(40.1, textid::CUTSCENESOLARSYSTEM7, 3.0),
    S::hero(45.1, textid::CUTSCENESOLARSYSTEM8, 2.0),
    S::caption(48.1, textid::CUTSCENESOLARSYSTEM9, 5.0),
    S::rings(54.1),
    S::fadeMusic(54.1, 1.0),
    S::end(56.1),
};

constexpr float CANNON_SCALE = 0.5f;
// The cannon creeps left across the whole page and would arrive after it.
constexpr double CANNON_CREEP = 60.0;
constexpr float THRUST_SPEED = 0.5f;
constexpr float SLOW_THRUST = 0.25f;
}

CutsceneEggCannonMet::CutsceneEggCannonMet()
{
    S::addStarfield(*pSceneLayer, 0);
    float sunY = std::trunc(static_cast<float>(halfHeight()) / 2.0f);
    S::addHomeSun(*pSceneLayer, 0.0f, sunY);
    // This y of 0 holds only until the first tick, when moveCannon puts both layers at y = 0.5
    // screens.
    Vector3 cannon = S::screens(4.5f, 0.0f);
    pCannon = S::newPicture("eggCannonCutscene", 0, cannon, CANNON_SCALE);
    pSceneLayer->addChild(pCannon);
    pCannonOverlay = S::newPicture("eggCannonCutscene", 1, cannon, CANNON_SCALE);
    pSceneLayer->addChild(pCannonOverlay);
    pSceneLayer->addChild(S::newPicture("planets", 3, S::screens(2.0f, 0.5f), 1.0f));
    pHero = S::newHero(S::screens(-4.0f, 0.0f), 1.0f, THRUST_SPEED);
    pSceneLayer->addChild(pHero);
    setCameraPosition(S::screens(-2.0f, 0.0f).x, 0.0f);
}

void CutsceneEggCannonMet::onCue(int cue)
{
    switch (cue) {
    case CAMERA_IN:
        addSlideCamera(S::screens(1.25f, 0.0f).x, 0.0f, 5.0, EASE_IN_OUT);
        break;
    case SLOW_DOWN:
        pHero->thrust.setTarget(SLOW_THRUST, 0.0f);
        break;
    case CAMERA_TO_CANNON:
        addSlideCamera(S::screens(2.75f, 0.0f).x, 0.0f, 3.0, EASE_IN_OUT);
        break;
    case CANNON_MUSIC:
        qel->pQelAudio->playMusic(CutsceneSound::music("musicEggCannon"));
        pHero->thrust.setTarget(1.0f, 0.0f);
        break;
    default:
        break;
    }
}

// Where the cannon is depends on the page's clock alone.
void CutsceneEggCannonMet::moveCannon(double t)
{
    Vector3 at = S::between(S::screens(4.5f, 0.5f), S::screens(2.75f, 0.5f), static_cast<float>(t / CANNON_CREEP),
                            EASE_LINEAR);
    // Both pictures get the same place each tick so the overlay stays on the cannon.
    for (Renderable* layer : {pCannon, pCannonOverlay}) {
        layer->position = at;
        layer->updateVisual();
    }
}

void CutsceneEggCannonMet::moveHero(double t)
{
    // From 1.1 to 6.1 s the hero eases out to (0.5, -0.5) screens and stays there until 18.1 s. It
    // then eases in and out to (2.25, -0.5). Outside both windows its position is left alone.
    if (isDuring(1.1, 6.1, t)) {
        pHero->position = S::between(S::screens(-3.1f, 0.0f), S::screens(0.5f, -0.5f), S::progress(t, 1.1, 5.0),
                                     EASE_OUT);
        pHero->updateVisual();
    }
    if (isDuring(18.1, 23.1, t)) {
        pHero->position = S::between(S::screens(0.5f, -0.5f), S::screens(2.25f, -0.5f), S::progress(t, 18.1, 5.0),
                                     EASE_IN_OUT);
        pHero->updateVisual();
    }
}

void CutsceneEggCannonMet::tickContents(double t, double dt)
{
    moveCannon(t);
    S::run(*this, SCRIPT, t, dt, [this](int cue) { onCue(cue); });
    moveHero(t);
    ContextCutscene::tickContents(t, dt);
}

