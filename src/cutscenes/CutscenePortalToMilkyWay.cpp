/*
 * Fills in the portal dive with starfield style 3 and its own portal colour. The script has a
 * single hero line before the shared hum, exit, rings and end.
 */
#include "cutscenes/CutscenePortalToMilkyWay.h"
#include "text/TextIds.h"

namespace {
using S = CutsceneScript;
constexpr int SKY = 3;
constexpr UColor PORTAL_COLOUR = 0xFF0080FF;
constexpr S::Event SCRIPT[] = {
    S::hero(1.1, textid::CUTSCENEMILKYWAYINTRO1, 3.0),
    S::cue(6.1, CutscenePortalDive::HUM),
    S::cue(9.1, CutscenePortalDive::GONE),
    S::rings(11.1),
    S::end(13.1),
};
}

CutscenePortalToMilkyWay::CutscenePortalToMilkyWay() : CutscenePortalDive(SKY, PORTAL_COLOUR, SCRIPT) {}

