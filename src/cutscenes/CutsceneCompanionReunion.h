#pragma once
#include "cutscenes/ContextCutscene.h"

// The story page after the first planet: the companion flies in from the left
// to the waiting hero, who turns round to face it; the two talk for two
// minutes, then both fly off to the right, and their last words come from
// beyond the edge of the screen. The star map's music fades out at the end.
class CutsceneCompanionReunion : public ContextCutscene {
public:
    static constexpr double END_TIME = 142.0;

    CutsceneCompanionReunion();

    void tickContents(double time, double dt) override;

private:
    void moveShips(double t);
};
