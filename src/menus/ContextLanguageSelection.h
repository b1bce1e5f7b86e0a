#pragma once
#include "menus/ContextPlain.h"

// The first-start choice of the interface language, over the loading screen:
// a flag per language, chosen by a click. Escape and the fire keys do nothing.
class ContextLanguageSelection : public ContextPlain {
public:
    ContextLanguageSelection();
    ~ContextLanguageSelection() override;
};
