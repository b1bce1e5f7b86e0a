#pragma once
#include "menus/ContextPlain.h"

class ContextCredits;

// The credits screen of the main menu: the credits crawl over the menu's
// starfield with the version in the bottom right corner. It ends after 291 s
// or at a fire key, a mouse button or Escape.
class ContextCreditsScreen : public ContextPlain {
public:
    ContextCreditsScreen();
    ~ContextCreditsScreen() override;

    static constexpr double DURATION = 291.0;
    // Owned as a child.
    ContextCredits* pCredits = nullptr;
};
