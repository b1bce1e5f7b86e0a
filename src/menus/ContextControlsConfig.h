#pragma once
#include "menus/ContextPlain.h"

// The key bindings of one key set; the first set also chooses which mouse
// button fires each weapon. The users read the bindings where they poll them.
class ContextControlsConfig : public ContextPlain {
public:
    explicit ContextControlsConfig(int keySet);
    ~ContextControlsConfig() override;
};
