#pragma once
#include "cutscenes/ContextCutscenePassage.h"
#include "cutscenes/CutsceneScript.h"
#include <span>

// A page on which the hero leaves through an open portal: the ship crosses
// the view towards the portal at the far right while the camera follows,
// shrinks and spins into it and is gone at 9.1 s; the portal closes behind it
// and the page ends at 13.1 s. The theme plays. The pages differ in the sky,
// the portal's colour and what is said on the way, which each gives as its
// script with the cues below.
class CutscenePortalDive : public ContextCutscenePassage {
public:
    // The hum of the portal swells in; the hero is gone and the portal closes.
    enum Cue { HUM, GONE };

    CutscenePortalDive(int starfieldStyle, UColor portalColour, std::span<const CutsceneScript::Event> script);

    void tickContents(double t, double dt) override;

private:
    void onCue(int cue);

    std::span<const CutsceneScript::Event> script;
};
