#pragma once
#include "cutscenes/ContextCutscene.h"

// The closing titles, the third page of the ending: over a starfield and the
// theme, the maker's presentation line, the game's title logo and then the
// whole credits crawl closed by "THE END", which runs until the page is done
// or skipped. It ends without rings, so the last page follows at once.
class CutsceneTheEnd : public ContextCutscene {
public:
    enum Cue { PRESENTED, LOGO, CREDITS };
    static constexpr double END_TIME = 325.0;
    // Blank lines between the credits and the closing heading.
    static constexpr int BLANK_LINES = 7;

    CutsceneTheEnd();

    void tickContents(double t, double dt) override;

private:
    void onCue(int cue);
};
