#pragma once
#include "menus/ContextPlain.h"

// The sound options: audio quality, the two volumes (heard at each click) and
// the in-game music. The rest takes effect when the screen closes.
class ContextSoundOptions : public ContextPlain {
public:
    ContextSoundOptions();
    ~ContextSoundOptions() override;
    // Applies the settings when finished (not when covered).
    void onExit(bool bFinished) override;
};
