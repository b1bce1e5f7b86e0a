#pragma once
#include "engine/Context.h"

// The screen type of the front end: a context with nothing of its own. Menu
// screens derive from it, or add their widgets to one and rely on close buttons.
class ContextPlain : public Context {
public:
    ContextPlain();
    ~ContextPlain() override;
};
