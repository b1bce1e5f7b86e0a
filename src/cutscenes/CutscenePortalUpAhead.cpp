/*
 * Fills in the portal dive with starfield style 2. The script gives a hero line at 2.1 s and a
 * caption at 4.1 s, then the shared hum, exit, rings and end.
 */
#include "cutscenes/CutscenePortalUpAhead.h"
#include "text/TextIds.h"

namespace {
using S = CutsceneScript;
constexpr int SKY = 2;
constexpr UColor PORTAL_COLOUR = 0xFF008000;
constexpr S::Event SCRIPT[] = {
    S::hero(2.1, textid::CUTSCENEMORRAKEND1, 2.0),
    S::caption(4.1, textid::CUTSCENEMORRAKEND2, 2.0),
    S::cue(6.1, CutscenePortalDive::HUM),
    S::cue(9.1, CutscenePortalDive::GONE),
    S::rings(11.1),
    S::end(13.1),
};
}

CutscenePortalUpAhead::CutscenePortalUpAhead() : CutscenePortalDive(SKY, PORTAL_COLOUR, SCRIPT) {}

