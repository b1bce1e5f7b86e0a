#pragma once
#include "cutscenes/ContextCutscene.h"

// The story page after the third planet: the hero flies in and is met by the
// companion; after a long exchange the companion talks faster and faster,
// turns away and flies off, and the hero looks left and right, alone. It
// starts the theme, which plays on through the star map after it.
class CutsceneEggCannonEscaped : public ContextCutscene {
public:
    static constexpr double END_TIME = 156.35;

    CutsceneEggCannonEscaped();

    void tickContents(double time, double dt) override;

private:
    void moveShips(double t);
};
