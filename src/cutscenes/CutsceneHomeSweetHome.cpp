/*
 * Runs a scripted arrival. The event table fires three cues, twelve hero lines and captions, four
 * whistles, rings, a music fade and the end. onCue turns the cues into opening the portal, the
 * hero emerging and closing it. Each tick runs the script first, then tumbleOut and the six timed
 * turns in LOOKS, then the base passage's tick. The constructor lays a starfield and a sun one
 * screen left and up, and points the camera at the portal's x.
 */
#include "cutscenes/CutsceneHomeSweetHome.h"
#include "cutscenes/CutsceneScript.h"
#include "cutscenes/CutsceneSound.h"
#include "effects/Sun.h"
#include "text/TextIds.h"

namespace {
using S = CutsceneScript;
constexpr S::Event SCRIPT[] = {
    S::cue(1.1, CutsceneHomeSweetHome::OPEN),
    S::cue(3.1, CutsceneHomeSweetHome::EMERGE),
    S::cue(6.1, CutsceneHomeSweetHome::CLOSE),
    S::hero(10.1, textid::CUTSCENEMILKYWAY1, 3.0),
    S::hero(14.1, textid::CUTSCENEMILKYWAY2, 3.0),
    S::caption(18.1, textid::CUTSCENEMILKYWAY3, 3.0),
    S::caption(22.1, textid::CUTSCENEMILKYWAY4, 4.0),
    S::caption(27.1, textid::CUTSCENEMILKYWAY5, 4.0),
    S::caption(32.1, textid::CUTSCENEMILKYWAY6, 3.0),
    S::hero(36.1, textid::CUTSCENEMILKYWAY7, 2.0),
    S::hero(39.1, textid::CUTSCENEMILKYWAY8, 2.0),
    S::hero(42.1, textid::CUTSCENEMILKYWAY9, 3.0),
    S::hero(46.1, textid::CUTSCENEMILKYWAY10, 3.0),
    S::sound(50.1, "whistle"),
    S::sound(50.6, "whistle"),
    S::sound(51.6, "whistle"),
    S::sound(53.1, "whistle"),
    S::hero(55.1, textid::CUTSCENEMILKYWAY11, 2.0),
    S::hero(58.1, textid::CUTSCENEMILKYWAY12, 3.0),
    S::rings(62.1),
    S::fadeMusic(62.1, 1.0),
    S::end(64.1),
};

// Half-second turns of the hero looking about: to the left, or back to the right.
struct Look {
    double start;
    bool bBack;
};
// The last four turns begin at the same times as the four whistles in SCRIPT.
constexpr Look LOOKS[] = {
    {8.1, false}, {9.1, true}, {50.1, false}, {50.6, true}, {51.6, false}, {53.1, true},
};

constexpr UColor PORTAL_COLOUR = 0xFF8000FF;
constexpr float PORTAL_X = -3.0f;
constexpr float SUN_SCALE = 2.0f;
constexpr float CORONA_SCALE = 4.0f;
constexpr UColor CORONA_COLOUR = 0xFFFFFF00;
}

CutsceneHomeSweetHome::CutsceneHomeSweetHome() : ContextCutscenePassage("plasmaMiss")
{
    S::addStarfield(*pSceneLayer, 0);
    Vector3 sun = S::screens(-1.0f, 1.0f);
    pSceneLayer->addChild(
        new Sun(sun.x, sun.y, 0.0f, SUN_SCALE, 0xFFFFFFFF, "godcorona2:0", CORONA_SCALE, CORONA_COLOUR));
    // The camera starts three screens left, where the portal will open.
    setCameraPosition(S::screens(PORTAL_X, 0.0f).x, 0.0f);
}

void CutsceneHomeSweetHome::onCue(int cue)
{
    switch (cue) {
    case OPEN:
        // The portal opens at the camera's starting x, two seconds before the hero emerges.
        openPortalBehind(S::screens(PORTAL_X, 0.0f).x, PORTAL_COLOUR);
        break;
    case EMERGE:
        heroEmerges(0.0f);
        break;
    case CLOSE:
        closePortal(S::screens(-1.0f, 0.0f));
        break;
    default:
        break;
    }
}

void CutsceneHomeSweetHome::tickContents(double t, double dt)
{
    S::run(*this, SCRIPT, t, dt, [this](int cue) { onCue(cue); });
    tumbleOut(t, S::screens(PORTAL_X, 0.0f), {});
    for (const Look& look : LOOKS)
        S::turnAbout(pHero, t, look.start, look.bBack);
    ContextCutscenePassage::tickContents(t, dt);
}

