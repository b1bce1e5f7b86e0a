/*
 * Plays the victory page. The constructor places the sun, the Earth, the ship and the burger sign
 * and starts the camera three half-screens left of the centre. Each tick, sail moves the ship
 * during the first 60 s, S::run fires the SCRIPT and its two camera cues, and trailOff plays the
 * fading beeps. moveEarth slides the Earth along the bottom from 8.1 s to 28.1 s. turnAbout turns
 * the ship at 66.1 s and back at 67.1 s, in time with the two whistles.
 */
#include "cutscenes/CutsceneVictory.h"
#include "cutscenes/CutsceneScript.h"
#include "cutscenes/CutsceneSound.h"
#include "cutscenes/ShipModel360Classic.h"
#include "cutscenes/SpaceBurger.h"
#include "engine/Easing.h"
#include "menus/Interpolation.h"
#include "text/TextIds.h"
#include <cmath>
#include <numbers>

namespace {
using S = CutsceneScript;
using C = CutsceneVictory;
// CAMERA_ALONG slides the camera for 45 s, and CAMERA_AWAY at 90.1 s starts the drift while the
// food order is still being given. The whistles at 66.1 and 67.1 match the turnAbout times in
// tickContents.
constexpr S::Event SCRIPT[] = {
    S::cue(0.1, C::CAMERA_ALONG),
    S::caption(2.1, textid::CUTSCENEWIN2X1, 3.0),
    S::caption(8.1, textid::CUTSCENEWIN2X2, 3.0),
    S::hero(13.1, textid::CUTSCENEWIN2X3, 4.0),
    S::caption(16.1, textid::CUTSCENEWIN2X4, 4.0),
    S::hero(21.1, textid::CUTSCENEWIN2X5, 3.0),
    S::caption(26.1, textid::CUTSCENEWIN2X6, 4.0),
    S::caption(31.1, textid::CUTSCENEWIN2X7, 4.0),
    S::caption(36.1, textid::CUTSCENEWIN2X8, 3.0),
    S::hero(40.1, textid::CUTSCENEWIN2X9, 3.0),
    S::caption(45.1, textid::CUTSCENEWIN2X10, 4.0),
    S::heroLeft(50.1, textid::CUTSCENEWIN2X11, 4.0),
    S::heroLeft(55.1, textid::CUTSCENEWIN2X12, 3.0),
    S::heroLeft(60.1, textid::CUTSCENEWIN2X13, 3.0),
    S::heroLeft(63.1, textid::CUTSCENEWIN2X14, 3.0),
    S::sound(66.1, "whistle"),
    S::sound(67.1, "whistle"),
    S::caption(67.1, textid::CUTSCENEWIN2X15, 3.0),
    S::heroLeft(70.1, textid::CUTSCENEWIN2X16, 2.0),
    S::heroLeft(73.1, textid::CUTSCENEWIN2X17, 3.0),
    S::heroLeft(77.1, textid::CUTSCENEWIN2X18, 3.0),
    // The food order of the opening, in the same words.
    S::heroLeft(80.1, textid::CUTSCENEINTRO2X7, 4.0),
    S::heroLeft(84.1, textid::CUTSCENEINTRO2X8, 3.0),
    S::heroLeft(87.1, textid::CUTSCENEINTRO2X9, 3.0),
    S::heroLeft(90.1, textid::CUTSCENEINTRO2X10, 2.0),
    S::cue(90.1, C::CAMERA_AWAY),
    S::heroLeft(92.1, textid::CUTSCENEINTRO2X11, 1.75),
    S::heroLeft(93.85, textid::CUTSCENEINTRO2X12, 1.5),
    S::caption(93.85, textid::CUTSCENEWIN2X19, 4.0),
    S::heroLeft(95.35, textid::CUTSCENEINTRO2X14, 1.25),
    S::sound(96.6, "speechBeep"),
    S::caption(99.6, textid::CUTSCENEWIN2X20, 5.0),
    S::caption(106.6, textid::CUTSCENEWIN2X21, 4.0),
    S::fadeMusic(109.6, 1.0),
    S::end(113.6),
};

// The hero's voice trailing off while the camera drifts away: one beep a
// second, each half as loud as the one before.
struct Beep {
    double time;
    float volume;
};
// They follow the script's own beep at 96.6 s, one a second.
constexpr Beep TRAILING_BEEPS[] = {{97.6, 0.75f}, {98.6, 0.5f}, {99.6, 0.25f}, {100.6, 0.125f}, {101.6, 0.0625f}};

constexpr float PI = std::numbers::pi_v<float>;
constexpr float EARTH_SCALE = 1.25f;
constexpr float HERO_THRUST_SPEED = 0.1f;
constexpr float VOYAGE_LINE = -50.0f;
// Before the burger sign the ship stops this far short of two half screens.
constexpr float REST_SHORT = 75.0f;
constexpr double VOYAGE_START = 0.1;
constexpr double VOYAGE_END = 60.0;
constexpr double VOYAGE_TIME = 60.0;
constexpr double SWING_TIME = 50.0;
constexpr float SWING = 100.0f;
constexpr float ROCKING = 0.2f;
constexpr double CALMING = 50.0;
}

CutsceneVictory::CutsceneVictory()
{
    pMusic = CutsceneSound::music("musicWin");
    S::addStarfield(*pSceneLayer, 0);
    S::addHomeSun(*pSceneLayer, 0.0f, 0.0f);
    earth = S::newPicture("earth", 0, S::screens(4.0f, 0.0f));
    earth->setScale(EARTH_SCALE);
    pSceneLayer->addChild(earth);
    auto* hero = new ShipModel360Classic;
    hero->thrust.speed = HERO_THRUST_SPEED;
    pHero = hero;
    pSceneLayer->addChild(hero);
    auto* burger = new SpaceBurger;
    burger->position = S::screens(2.25f, 0.0f);
    burger->updateVisual();
    pSceneLayer->addChild(burger);
    setCameraPosition(S::screens(-3.0f, 0.0f).x, 0.0f);
}

void CutsceneVictory::onCue(int cue)
{
    switch (cue) {
    case CAMERA_ALONG:
        addSlideCamera(S::screens(2.0f, 0.0f).x, 0.0f, 45.0, EASE_LINEAR);
        break;
    case CAMERA_AWAY:
        addSlideCamera(S::screens(4.0f, 0.0f).x, 0.0f, 10.0, EASE_IN_OUT);
        break;
    default:
        break;
    }
}

// Home past the sun and the Earth: the ship swings up and down, most in the
// middle of the way, and rocks less and less; the engine calms down from 50 s.
void CutsceneVictory::sail(double t, double dt)
{
    // Nothing moves the ship after 60 s, so it stays where the last tick before then put it.
    if (!pHero || t <= 0.0 || t >= VOYAGE_END)
        return;
    // p = (t - 0.1) / 60 stays below 1 because sail stops at t = 60, so the eased path stops just
    // short of its end.
    auto p = static_cast<float>((t - VOYAGE_START) / VOYAGE_TIME);
    float q = inverseLerpClamped(static_cast<float>(VOYAGE_START), static_cast<float>(VOYAGE_START + SWING_TIME),
                                 static_cast<float>(t));
    auto ft = static_cast<float>(t);
    // sin(PI q) is 0 at the start, peaks at q = 0.5 (t = 25.1) and is 0 again from 50.1 s, while
    // cos(t) makes the ship bob up and down within that envelope.
    Vector3 swing{0.0f, SWING * std::sin(PI * q) * std::cos(ft), 0.0f};
    pHero->position = S::between(S::screens(-4.5f, 0.0f) + Vector3{0.0f, VOYAGE_LINE, 0.0f},
                                 {S::screens(2.0f, 0.0f).x - REST_SHORT, VOYAGE_LINE, 0.0f}, p, EASE_OUT_SINE) +
                      swing;
    // The rocking shrinks with 1 - q and is gone by 50.1 s.
    pHero->rotation.z = -ROCKING * std::sin(ft) * (1.0f - q);
    pHero->updateVisual();
    // isTime is true only on the tick that crosses 50 s, so the thrust target is set once.
    if (isTime(CALMING, t, dt))
        pHero->thrust.setTarget(0.25f, 0.0f);
}

void CutsceneVictory::moveEarth(double t)
{
    if (!isDuring(8.1, 28.1, t))
        return;
    // The Earth runs 4 units below the bottom edge, from one half-screen right to one half-screen
    // left, over 20 s.
    float y = -4.0f - static_cast<float>(halfHeight());
    earth->position = S::between({S::screens(1.0f, 0.0f).x, y, 0.0f}, {S::screens(-1.0f, 0.0f).x, y, 0.0f},
                                 S::progress(t, 8.1, 20.0), EASE_LINEAR);
    earth->updateVisual();
}

void CutsceneVictory::trailOff(double t, double dt)
{
    // Every beep is checked on every tick, so two beeps that fall in one long tick both play.
    for (const Beep& beep : TRAILING_BEEPS)
        if (isTime(beep.time, t, dt))
            CutsceneSound::playWith(CutsceneSound::find("speechBeep"), beep.volume, 0.0f, 1.0f);
}

void CutsceneVictory::tickContents(double t, double dt)
{
    // The ship is placed before the script runs.
    sail(t, dt);
    S::run(*this, SCRIPT, t, dt, [this](int cue) { onCue(cue); });
    trailOff(t, dt);
    moveEarth(t);
    S::turnAbout(pHero, t, 66.1, false);
    S::turnAbout(pHero, t, 67.1, true);
    ContextCutscene::tickContents(t, dt);
}

