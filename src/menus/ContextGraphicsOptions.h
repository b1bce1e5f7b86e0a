#pragma once
#include "menus/ContextPlain.h"

// The graphics options: detail on the left, the display settings in a panel on
// the right. They take effect when the screen closes.
class ContextGraphicsOptions : public ContextPlain {
public:
    ContextGraphicsOptions();
    ~ContextGraphicsOptions() override;
    // Applies the settings when finished (not when covered).
    void onExit(bool bFinished) override;
};
