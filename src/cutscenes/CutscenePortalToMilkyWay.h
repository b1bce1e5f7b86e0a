#pragma once
#include "cutscenes/CutscenePortalDive.h"

// The first page of the way home: under a cyan sky the hero heads for a blue
// portal, glad to be going home, and dives in.
class CutscenePortalToMilkyWay : public CutscenePortalDive {
public:
    CutscenePortalToMilkyWay();
};
