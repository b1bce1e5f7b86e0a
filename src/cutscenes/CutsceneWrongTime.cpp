/*
 * Plays the page where the hero leaves the black hole. The constructor adds a green starfield, an
 * energy pull at the origin, and the hero and the satellite both waiting four half-screens left;
 * the camera starts one half-screen right. The script's cues start and fade the rumble channel and
 * slide the camera. moveProps moves the props by page time: the hero spins out from 3.1 s to 8.1 s
 * and turns about at 12.1 s and 13.1 s, and the satellite drifts from 28.1 s to 43.1 s.
 */
#include "cutscenes/CutsceneWrongTime.h"
#include "cutscenes/CutsceneScript.h"
#include "cutscenes/ShipModel360Classic.h"
#include "effects/EnergyPull.h"
#include "engine/Easing.h"
#include "text/TextIds.h"
#include <numbers>

namespace {
using S = CutsceneScript;
using C = CutsceneWrongTime;
constexpr S::Event SCRIPT[] = {
    S::cue(0.1, C::RUMBLE),
    S::cue(4.1, C::SLOW_DOWN),
    S::hero(9.1, textid::CUTSCENEEXITBLACKHOLE1, 2.0),
    S::sound(12.1, "whistle"),
    S::sound(13.1, "whistle"),
    S::hero(15.1, textid::CUTSCENEEXITBLACKHOLE2, 2.0),
    S::hero(18.1, textid::CUTSCENEEXITBLACKHOLE3, 2.0),
    S::hero(21.1, textid::CUTSCENEEXITBLACKHOLE4, 3.0),
    S::hero(26.1, textid::CUTSCENEEXITBLACKHOLE5, 2.0),
    S::cue(28.1, C::LOOK_AHEAD),
    S::caption(36.1, textid::CUTSCENEEXITBLACKHOLE6, 2.0),
    S::caption(39.1, textid::CUTSCENEEXITBLACKHOLE7, 4.0),
    S::rings(45.1),
    S::fadeMusic(45.1, 1.0),
    S::end(47.1),
};

constexpr float PI = std::numbers::pi_v<float>;
constexpr int GREEN_SKY = 2;
constexpr double HOLE_RATE = 1.0;
constexpr float HOLE_SIZE = 6.0f;
constexpr double HOLE_GROWTH = 10.0;
constexpr int BLACK_HOLE = 2;
constexpr float THRUST_SPEED = 0.5f;
// Ten turns that slow down and stop nose right.
constexpr float TEN_TURNS = 20.0f * PI;
}

CutsceneWrongTime::CutsceneWrongTime() : ContextCutscenePassage("rumble")
{
    S::addStarfield(*pSceneLayer, GREEN_SKY);
    // The energy pull sits at the origin, which is where the hero's exit path in moveProps begins.
    pSceneLayer->addChild(new EnergyPull(0.0f, 0.0f, 0.0f, HOLE_RATE, HOLE_SIZE, HOLE_GROWTH, BLACK_HOLE));
    Vector3 waiting = S::screens(-4.0f, 0.0f);
    pHero = S::newHero(waiting, 1.0f, THRUST_SPEED);
    pSceneLayer->addChild(pHero);
    pSputnik = S::newPicture("sputnik", 0, waiting);
    pSceneLayer->addChild(pSputnik);
    setCameraPosition(S::screens(1.0f, 0.0f).x, 0.0f);
}

void CutsceneWrongTime::onCue(int cue)
{
    switch (cue) {
    case RUMBLE:
        // SLOW_DOWN later brings this channel's volume back down to 0.
        sceneChannel.setVolume(1.0f, 1.0);
        sceneChannel.play();
        break;
    case SLOW_DOWN:
        pHero->thrust.setTarget(0.25f, 0.0f);
        addSlideCamera(S::screens(3.0f, 0.0f).x, 0.0f, 3.0, EASE_IN_OUT);
        sceneChannel.setVolume(0.0f, 3.0);
        break;
    case LOOK_AHEAD:
        addSlideCamera(S::screens(3.5f, 0.0f).x, 0.0f, 3.0, EASE_IN_OUT);
        break;
    default:
        break;
    }
}

void CutsceneWrongTime::moveProps(double t)
{
    if (isDuring(3.1, 8.1, t)) {
        // u runs from 0 to 1 over 5 s. At u = 0.5, v = 0.5: the scale is 0.75 and the heading -5π,
        // and both reach 1 and 0 at 8.1 s.
        float u = S::progress(t, 3.1, 5.0);
        float v = 1.0f - u;
        // The path starts at the origin, not at the waiting spot, so the hero jumps there when the
        // window opens.
        pHero->position = S::between({}, S::screens(3.0f, 0.0f), u, EASE_OUT);
        pHero->setScale(1.0f - v * v);
        pHero->heading = -TEN_TURNS * v * v;
    }
    S::turnAbout(pHero, t, 12.1, false);
    S::turnAbout(pHero, t, 13.1, true);
    if (isDuring(28.1, 43.1, t)) {
        float u = S::progress(t, 28.1, 15.0);
        // Over 15 s the satellite crosses from (4.5, -1) to (3, 1.2) half-screens, shrinks to half
        // size and makes half a turn.
        pSputnik->position = S::between(S::screens(4.5f, -1.0f), S::screens(3.0f, 1.2f), u, EASE_LINEAR);
        pSputnik->scale.x = pSputnik->scale.y = 1.0f - 0.5f * u;
        pSputnik->rotation.z = PI * u;
        pSputnik->updateVisual();
    }
}

void CutsceneWrongTime::tickContents(double t, double dt)
{
    S::run(*this, SCRIPT, t, dt, [this](int cue) { onCue(cue); });
    moveProps(t);
    ContextCutscenePassage::tickContents(t, dt);
}

