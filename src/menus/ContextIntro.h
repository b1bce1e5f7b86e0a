#pragma once
#include "engine/Context.h"

// The story introduction over the menu's starfield: the maker's line, the
// title logo and a rising story roll, then the rings close at 88 s and the
// intro ends after 90 s. The global object sets its flags (any key closes it,
// no mouse pointer, deleted when done, the menu background beneath).
class ContextIntro : public Context {
public:
    ContextIntro();
    ~ContextIntro() override;
    // Starts with the rings fully closed; the stack then opens them.
    void onEnter(bool bFirstTime) override;
    void tickContents(double time, double dt) override;

    static constexpr double DURATION = 90.0;

private:
    void showPresents();
    void showLogo();
    void startStoryRoll();
    void closeRings();
};
