#pragma once
#include "menus/ContextPlain.h"

class MenuItemButton;

// The controls options: the sensitivity, the two keys that cannot be changed,
// and the button to the key bindings. The settings are applied when it closes.
class ContextControlsOptions : public ContextPlain {
public:
    ContextControlsOptions();
    ~ContextControlsOptions() override;
    void tickContents(double time, double dt) override;
    // Applies the settings when finished (not when covered).
    void onExit(bool bFinished) override;

    MenuItemButton* pKeySet0Button = nullptr;
    // The second key set has no button in this configuration.
    MenuItemButton* pKeySet1Button = nullptr;
};
