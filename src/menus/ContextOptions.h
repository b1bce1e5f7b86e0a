#pragma once
#include "menus/ContextPlain.h"

class MenuItemButton;

// The options menu: buttons that open the gameplay, controls, graphics and
// sound screens, and in multi-language mode one that makes the next start ask
// for the language again.
class ContextOptions : public ContextPlain {
public:
    ContextOptions();
    ~ContextOptions() override;
    void tickContents(double time, double dt) override;

    MenuItemButton* pGameplayButton = nullptr;
    MenuItemButton* pControlsButton = nullptr;
    MenuItemButton* pGraphicsButton = nullptr;
    MenuItemButton* pSoundButton = nullptr;
    // Only in multi-language mode.
    MenuItemButton* pLanguageButton = nullptr;

private:
    MenuItemButton* addButton(int textId, float y);
    void resetLanguageChoice();
};
