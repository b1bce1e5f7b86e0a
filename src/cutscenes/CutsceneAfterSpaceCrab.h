#pragma once
#include "cutscenes/ContextCutscene.h"

class Renderable;

// The story page after the second planet: the space crab's wreck tumbles
// slowly across the sky while the hero and the companion talk; then they
// part, the companion to the left, the hero up to the right. The star map's
// music fades out at the end.
class CutsceneAfterSpaceCrab : public ContextCutscene {
public:
    static constexpr double END_TIME = 75.0;

    CutsceneAfterSpaceCrab();

    void tickContents(double time, double dt) override;

    // Hangs under the scene itself, so it is drawn over captions and bubbles.
    Renderable* crabWreck = nullptr;

private:
    void moveShips(double t);
    void driftWreck(double t);
};
