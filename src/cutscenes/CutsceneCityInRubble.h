#pragma once
#include "cutscenes/ContextCutscenePassage.h"

// The first page of the seventh planet transition: the egg city of the
// galactic core lies in pieces that drift slowly across the view; the
// companion arrives, the two argue at length, and at last the hero dives into
// the black hole, shrinking and spinning as it falls in, while the hole's
// rumble swells.
class CutsceneCityInRubble : public ContextCutscenePassage {
public:
    static constexpr int FRAGMENTS = 16;
    enum Cue { COMPANION_SLOWS, LOOK_AT_HOLE, LOOK_BACK, POWER_UP, FOLLOW_DIVE };

    CutsceneCityInRubble();

    void tickContents(double t, double dt) override;

private:
    void addFragments();
    void onCue(int cue);
    void moveShips(double t);
};
