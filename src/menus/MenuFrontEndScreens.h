#pragma once
#include "app/FrontEndScreens.h"

// The menus' own start-up screens: the starfield background, the intro, the
// splash screen and the language choice.
class MenuFrontEndScreens : public FrontEndScreens {
public:
    Context* createMenuBackground() override;
    Context* createIntro() override;
    Context* createSplash() override;
    Context* createLanguageSelection() override;
};
