#pragma once
#include "cutscenes/ContextCutscenePassage.h"

// The first page of the ninth planet transition: under the red sky the
// supernova left, the hero's ship, engine flaring, is pulled screaming into
// the black hole that the star left behind.
class CutsceneFalling : public ContextCutscenePassage {
public:
    enum Cue { THRUST_SINKS, RUMBLE, GONE, RUMBLE_FADES };

    CutsceneFalling();

    void tickContents(double t, double dt) override;

private:
    void onCue(int cue);
};
