#pragma once
#include "cutscenes/CutscenePortalDive.h"

// The first page of the tenth planet transition: a purple portal stands open
// at the far right, and the hero dives in on the way to the zuzuv ozodar.
class CutscenePortalOpening : public CutscenePortalDive {
public:
    CutscenePortalOpening();
};
