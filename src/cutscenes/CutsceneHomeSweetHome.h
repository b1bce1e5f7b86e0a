#pragma once
#include "cutscenes/ContextCutscenePassage.h"

// The last page of the way home: a portal opens in the home galaxy beside its
// sun, the hero bursts out of it, looks around and wonders which way home
// is, whistles, and the music fades out for the game's own.
class CutsceneHomeSweetHome : public ContextCutscenePassage {
public:
    enum Cue { OPEN, EMERGE, CLOSE };

    CutsceneHomeSweetHome();

    void tickContents(double t, double dt) override;

private:
    void onCue(int cue);
};
