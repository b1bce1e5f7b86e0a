/*
 * Drives the black hole page from SCRIPT, a fixed table in time order. CutsceneScript::run plays
 * its speech and captions on each tick and passes cue numbers to onCue. onCue slides the camera,
 * sets thrust, or ramps the rumble channel inherited from the passage class. After that, moveShips
 * sets positions and headings from the absolute time t inside fixed windows. The constructor
 * builds the whole set once: the starfield, the black hole one half screen above centre, the
 * fragments, the hero at two half screens, the companion at eight facing left, and the camera on
 * the hero.
 */
#include "cutscenes/CutsceneCityInRubble.h"
#include "cutscenes/CutsceneScript.h"
#include "cutscenes/CutsceneSound.h"
#include "cutscenes/EggCityFragment.h"
#include "cutscenes/ShipModel360Classic.h"
#include "cutscenes/ShipModel360Rovuzid.h"
#include "effects/EffectTools.h"
#include "effects/EnergyPull.h"
#include "engine/Easing.h"
#include "text/TextIds.h"
#include <cmath>
#include <numbers>

namespace {
using S = CutsceneScript;
using C = CutsceneCityInRubble;
// Each cue entry carries a value of CutsceneCityInRubble::Cue, which onCue switches on. The rumble
// channel is first started by LOOK_AT_HOLE at 60.1 s.
constexpr S::Event SCRIPT[] = {
    S::hero(3.1, textid::CUTSCENEENTERBLACKHOLE1, 3.0),
    S::hero(7.1, textid::CUTSCENEENTERBLACKHOLE2, 3.0),
    S::caption(11.1, textid::CUTSCENEENTERBLACKHOLE3, 2.0),
    S::caption(14.1, textid::CUTSCENEENTERBLACKHOLE4, 3.0),
    S::hero(18.1, textid::CUTSCENEENTERBLACKHOLE5, 2.0),
    S::cue(23.1, C::COMPANION_SLOWS),
    S::companion(25.1, textid::CUTSCENEENTERBLACKHOLE6, 2.0),
    S::companion(28.1, textid::CUTSCENEENTERBLACKHOLE7, 3.0),
    S::hero(31.1, textid::CUTSCENEENTERBLACKHOLE8, 5.0),
    S::hero(37.1, textid::CUTSCENEENTERBLACKHOLE9, 2.0),
    S::companion(39.1, textid::CUTSCENEENTERBLACKHOLE10, 2.0),
    S::hero(41.1, textid::CUTSCENEENTERBLACKHOLE11, 2.0),
    S::companion(43.1, textid::CUTSCENEENTERBLACKHOLE12, 3.0),
    S::hero(47.1, textid::CUTSCENEENTERBLACKHOLE13, 3.0),
    S::companion(51.1, textid::CUTSCENEENTERBLACKHOLE14, 3.0),
    S::companion(55.1, textid::CUTSCENEENTERBLACKHOLE15, 2.0),
    S::hero(58.1, textid::CUTSCENEENTERBLACKHOLE16, 3.0),
    S::cue(60.1, C::LOOK_AT_HOLE),
    S::cue(64.1, C::LOOK_BACK),
    S::hero(66.1, textid::CUTSCENEENTERBLACKHOLE17, 2.0),
    S::hero(69.1, textid::CUTSCENEENTERBLACKHOLE18, 2.0),
    S::hero(72.1, textid::CUTSCENEENTERBLACKHOLE19, 5.0),
    S::companion(78.1, textid::CUTSCENEENTERBLACKHOLE20, 2.0),
    S::companion(81.1, textid::CUTSCENEENTERBLACKHOLE21, 2.0),
    S::companion(84.1, textid::CUTSCENEENTERBLACKHOLE22, 3.0),
    S::companion(88.1, textid::CUTSCENEENTERBLACKHOLE23, 2.0),
    S::companion(91.1, textid::CUTSCENEENTERBLACKHOLE24, 9.0),
    S::hero(101.1, textid::CUTSCENEENTERBLACKHOLE25, 3.0),
    S::companion(104.1, textid::CUTSCENEENTERBLACKHOLE26, 2.0),
    S::hero(107.1, textid::CUTSCENEENTERBLACKHOLE27, 2.0),
    S::cue(109.1, C::POWER_UP),
    S::companion(111.1, textid::CUTSCENEENTERBLACKHOLE28, 2.0),
    S::cue(112.1, C::FOLLOW_DIVE),
    S::rings(116.1),
    S::end(118.1),
};

constexpr float PI = std::numbers::pi_v<float>;
// The black hole: its particle rate, size, growth and kind.
constexpr double HOLE_RATE = 1.0;
constexpr float HOLE_SIZE = 6.0f;
constexpr double HOLE_GROWTH = 10.0;
constexpr int BLACK_HOLE = 2;
constexpr float HERO_X = 2.0f;
constexpr float LISTENING_X = 2.25f;
constexpr float SLOW_THRUST = 0.25f;
constexpr float THRUST_SPEED = 0.5f;
constexpr float RUMBLE_MURMUR = 0.01f;
}

// The rumble is the looping channel that the passage base class owns and stops on exit or
// deletion.
CutsceneCityInRubble::CutsceneCityInRubble() : ContextCutscenePassage("rumble")
{
    pMusic = CutsceneSound::music("musicTheme");
    S::addStarfield(*pSceneLayer, 0);
    // The hole stands at x = 0, one half screen up. The dive at the end heads towards it, to (0,
    // 0.75).
    pSceneLayer->addChild(new EnergyPull(0.0f, S::screens(0.0f, 1.0f).y, 0.0f, HOLE_RATE, HOLE_SIZE, HOLE_GROWTH,
                                         BLACK_HOLE));
    addFragments();
    pHero = S::newHero(S::screens(HERO_X, 0.0f), SLOW_THRUST, THRUST_SPEED);
    pSceneLayer->addChild(pHero);
    auto* companion = new ShipModel360Rovuzid;
    companion->thrust.setValue(0.5f);
    companion->thrust.speed = THRUST_SPEED;
    companion->position = S::screens(8.0f, 0.0f);
    companion->updateVisual();
    // A heading of π faces the companion towards the hero, which sits six half screens to its
    // left.
    companion->heading = PI;
    pSceneLayer->addChild(companion);
    pCompanion = companion;
    // The camera starts on the hero. Later cues slide it between LISTENING_X and the hole at 0.
    setCameraPosition(S::screens(HERO_X, 0.0f).x, 0.0f);
}

// The pieces start at one point and drift leftwards within 45 degrees either
// side, the larger ones faster.
void CutsceneCityInRubble::addFragments()
{
    for (int i = 0; i < FRAGMENTS; ++i) {
        // f spreads the pieces evenly from 0 to 1. The first piece gets speed 20 and scale 0.5,
        // and the last gets speed 50 and scale 1. Dividing by FRAGMENTS - 1 makes the last value
        // exactly 1.
        float f = static_cast<float>(i) / static_cast<float>(FRAGMENTS - 1);
        // The angle is 3π/4 + (π/2)·r, so r = 0.5 gives π, straight left.
        float angle = PI / 2.0f * EffectTools::r() + 3.0f * PI / 4.0f;
        float speed = 20.0f + 30.0f * f;
        auto* piece = new EggCityFragment;
        // Every piece starts at the same point, 3.5 half screens right, and only its velocity
        // spreads it out.
        piece->position = S::screens(3.5f, 0.0f);
        piece->scale.x = piece->scale.y = 0.5f + 0.5f * f;
        piece->velocity = {speed * std::cos(angle), speed * std::sin(angle), 0.0f};
        piece->updateVisual();
        pSceneLayer->addChild(piece);
    }
}

void CutsceneCityInRubble::onCue(int cue)
{
    switch (cue) {
    case COMPANION_SLOWS:
        pCompanion->thrust.setTarget(SLOW_THRUST, 0.0f);
        // The camera settles a quarter of a half screen past the hero while the companion comes to
        // rest at 2.5.
        addSlideCamera(S::screens(LISTENING_X, 0.0f).x, 0.0f, 2.0, EASE_IN_OUT);
        break;
    case LOOK_AT_HOLE:
        addSlideCamera(0.0f, 0.0f, 3.0, EASE_IN_OUT);
        // The volume is set to zero before play, so the rumble swells in over 3 s instead of
        // starting loud.
        sceneChannel.setVolume(0.0f, 0.0);
        sceneChannel.setVolume(1.0f, 3.0);
        sceneChannel.play();
        break;
    case LOOK_BACK:
        addSlideCamera(S::screens(LISTENING_X, 0.0f).x, 0.0f, 3.0, EASE_IN_OUT);
        // The rumble is not stopped, only lowered. So FOLLOW_DIVE at 112.1 s only has to raise the
        // volume again, without calling play.
        sceneChannel.setVolume(RUMBLE_MURMUR, 3.0);
        break;
    case POWER_UP:
        // Full thrust comes at 109.1 s, two seconds before moveShips starts moving the hero
        // towards the hole.
        pHero->thrust.setTarget(1.0f, 0.0f);
        break;
    case FOLLOW_DIVE:
        addSlideCamera(0.0f, 0.0f, 5.0, EASE_IN_OUT);
        sceneChannel.setVolume(1.0f, 5.0);
        break;
    default:
        break;
    }
}

void CutsceneCityInRubble::moveShips(double t)
{
    // The companion eases from 4 to 2.5 half screens between 20.1 s and 25.1 s, and
    // COMPANION_SLOWS lowers its thrust halfway through, at 23.1 s.
    if (isDuring(20.1, 25.1, t)) {
        pCompanion->position = S::between(S::screens(4.0f, 0.0f), S::screens(2.5f, 0.0f), S::progress(t, 20.1, 5.0),
                                          EASE_OUT);
        pCompanion->updateVisual();
    }
    // The hero's heading goes from 0 to π over one second, starting at 103.1 s.
    if (isDuring(103.1, 104.1, t))
        pHero->heading = PI * S::progress(t, 103.1, 1.0);
    if (isDuring(111.1, 116.1, t)) {
        // The move ends at 116.1 s, the moment of the rings event.
        pHero->position = S::between(S::screens(HERO_X, 0.0f), S::screens(0.0f, 0.75f), S::progress(t, 111.1, 5.0),
                                     EASE_IN_OUT);
        pHero->updateVisual();
    }
    if (isDuring(113.1, 116.1, t)) {
        // u runs over the last 3 s. The heading is π - 13π·u², so from π it reaches -12π at u = 1:
        // six and a half clockwise turns that speed up, ending on a heading of whole turns.
        double u = (t - 113.1) / 3.0;
        pHero->setScale(S::shrunk(u));
        pHero->heading = PI - 13.0f * PI * static_cast<float>(u * u);
    }
}

void CutsceneCityInRubble::tickContents(double t, double dt)
{
    // The script runs before moveShips, and the base passage tick runs last.
    S::run(*this, SCRIPT, t, dt, [this](int cue) { onCue(cue); });
    moveShips(t);
    ContextCutscenePassage::tickContents(t, dt);
}

