/*
 * Runs one portal-dive page from a table of timed events. Each tick first fires the table rows
 * that are due and sends their cues to onCue, then calls diveIntoHole, then lets the passage base
 * tick the rest. The constructor makes the portal already open, and at the GONE cue the hero is
 * deleted before the portal starts to close.
 */
#include "cutscenes/CutscenePortalDive.h"
#include "cutscenes/CutsceneSound.h"
#include "effects/Portal.h"

namespace {
constexpr float HERO_THRUST = 1.0f;
}

CutscenePortalDive::CutscenePortalDive(int starfieldStyle, UColor portalColour,
                                       std::span<const CutsceneScript::Event> events)
    : ContextCutscenePassage("plasmaMiss"), script(events)
{
    pMusic = CutsceneSound::music("musicTheme");
    // HOLE_X is counted in half widths. The y of 0 keeps the portal on the centre line.
    pPortal = newPortal(CutsceneScript::screens(HOLE_X, 0.0f).x, portalColour, false);
    pPortal->setState(Portal::STATE_OPEN);
    setUpDive(starfieldStyle, pPortal, HERO_THRUST);
}

void CutscenePortalDive::onCue(int cue)
{
    switch (cue) {
    case HUM:
        humFromRight();
        break;
    case GONE:
        CutsceneScript::deleteHero(*this);
        closePortal({});
        break;
    default:
        break;
    }
}

void CutscenePortalDive::tickContents(double t, double dt)
{
    CutsceneScript::run(*this, script, t, dt, [this](int cue) { onCue(cue); });
    diveIntoHole(t);
    ContextCutscenePassage::tickContents(t, dt);
}

