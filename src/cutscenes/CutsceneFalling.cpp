/*
 * Scripts a short dive. A timed event table plays a sound, a hero line, rings, an end mark and
 * four cues, and onCue turns the cues into thrust, a hum, the hero's removal and a channel fade.
 * The constructor hands setUpDive the red sky, an EnergyPull placed HOLE_X screens across, and the
 * thrust factor.
 */
#include "cutscenes/CutsceneFalling.h"
#include "cutscenes/CutsceneScript.h"
#include "cutscenes/CutsceneSound.h"
#include "cutscenes/ShipModel360.h"
#include "effects/EnergyPull.h"
#include "text/TextIds.h"

namespace {
using S = CutsceneScript;
using C = CutsceneFalling;
constexpr S::Event SCRIPT[] = {
    S::sound(0.1, "hyperspaceEngine"),
    S::hero(2.1, textid::CUTSCENESUPERNOVAEND1, 2.0),
    S::cue(3.1, C::THRUST_SINKS),
    S::cue(6.1, C::RUMBLE),
    S::cue(9.1, C::GONE),
    S::rings(11.1),
    S::cue(11.1, C::RUMBLE_FADES),
    S::end(13.1),
};

constexpr int RED_SKY = 1;
constexpr double HOLE_RATE = 1.0;
constexpr float HOLE_SIZE = 6.0f;
constexpr double HOLE_GROWTH = 10.0;
constexpr int BLACK_HOLE = 2;
// Ten times the engine's usual thrust while the hole pulls.
constexpr float FLARING_THRUST = 10.0f;
}

CutsceneFalling::CutsceneFalling() : ContextCutscenePassage("rumble")
{
    pMusic = CutsceneSound::music("musicTheme");
    Vector3 hole = S::screens(HOLE_X, 0.0f);
    setUpDive(RED_SKY, new EnergyPull(hole.x, hole.y, hole.z, HOLE_RATE, HOLE_SIZE, HOLE_GROWTH, BLACK_HOLE),
              FLARING_THRUST);
}

void CutsceneFalling::onCue(int cue)
{
    switch (cue) {
    case THRUST_SINKS:
        if (pHero)
            pHero->thrust.setTarget(1.0f, 0.0f);
        break;
    case RUMBLE:
        humFromRight();
        break;
    case GONE:
        S::deleteHero(*this);
        break;
    case RUMBLE_FADES:
        // Silences the scene channel over 1 s, so it is quiet a second before the end event at
        // 13.1 s.
        sceneChannel.setVolume(0.0f, 1.0);
        break;
    default:
        break;
    }
}

void CutsceneFalling::tickContents(double t, double dt)
{
    // The script runs first, so a cue fired on this tick is already applied when diveIntoHole
    // runs.
    S::run(*this, SCRIPT, t, dt, [this](int cue) { onCue(cue); });
    diveIntoHole(t);
    ContextCutscenePassage::tickContents(t, dt);
}

