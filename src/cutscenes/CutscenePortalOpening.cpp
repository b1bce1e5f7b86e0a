/*
 * Fills in the portal dive with starfield style 0, this page's portal colour and its script. The
 * script runs a caption, the hum, a hero line and the exit, then the rings and the end.
 */
#include "cutscenes/CutscenePortalOpening.h"
#include "text/TextIds.h"

namespace {
using S = CutsceneScript;
constexpr int SKY = 0;
constexpr UColor PORTAL_COLOUR = 0xFF8000FF;
constexpr S::Event SCRIPT[] = {
    S::caption(2.1, textid::CUTSCENEBURGERHQ1INTRO, 3.0),
    S::cue(6.1, CutscenePortalDive::HUM),
    S::hero(7.1, textid::CUTSCENEBURGERHQ2INTRO, 2.0),
    S::cue(9.1, CutscenePortalDive::GONE),
    S::rings(11.1),
    S::end(13.1),
};
}

CutscenePortalOpening::CutscenePortalOpening() : CutscenePortalDive(SKY, PORTAL_COLOUR, SCRIPT) {}

