#pragma once
#include "menus/ContextPlain.h"

// The gameplay options: in-game help, the wingman and satellite auto-fire.
// The game reads them where it uses them, so closing applies nothing.
class ContextGameplayOptions : public ContextPlain {
public:
    ContextGameplayOptions();
    ~ContextGameplayOptions() override;
};
