#pragma once
#include "cutscenes/ContextCutscenePassage.h"
#include "engine/Renderable.h"

// The last page of the seventh planet transition: the hero comes out of the
// black hole spinning and growing under a green sky, looks around, and an
// old satellite drifts across the view while the captions hint that the ship
// has arrived in another time. The music that plays fades out at the end.
class CutsceneWrongTime : public ContextCutscenePassage {
public:
    enum Cue { RUMBLE, SLOW_DOWN, LOOK_AHEAD };

    CutsceneWrongTime();

    void tickContents(double t, double dt) override;

    Renderable* pSputnik = nullptr;

private:
    void onCue(int cue);
    void moveProps(double t);
};
