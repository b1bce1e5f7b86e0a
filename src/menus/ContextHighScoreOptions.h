#pragma once
#include "menus/ContextPlain.h"

class MenuItemButton;

// The Hall of Fame's further options: the reset of the high-score table to its
// default entries, after a confirmation.
class ContextHighScoreOptions : public ContextPlain {
public:
    ContextHighScoreOptions();
    ~ContextHighScoreOptions() override;
    void tickContents(double time, double dt) override;

    // Owned as a child.
    MenuItemButton* pResetButton = nullptr;
};
