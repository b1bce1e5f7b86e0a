#pragma once
#include "menus/ContextPlain.h"

// The black screen with the maker's and the publisher's logos, fading in and
// out side by side, shown once after loading for 3.5 s or until a fire key, a
// mouse button or Escape.
class ContextSplash : public ContextPlain {
public:
    ContextSplash();
    ~ContextSplash() override;

    static constexpr double DURATION = 3.5;
};
