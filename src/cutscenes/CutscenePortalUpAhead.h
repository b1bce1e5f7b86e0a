#pragma once
#include "cutscenes/CutscenePortalDive.h"

// The first page of the eighth planet transition: under a green sky the hero
// spots a green portal and dives in.
class CutscenePortalUpAhead : public CutscenePortalDive {
public:
    CutscenePortalUpAhead();
};
