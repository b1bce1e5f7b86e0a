#pragma once
#include "app/Global.h"

// The game's application-wide object.
class GameGlobal : public Global {
public:
    GameGlobal() = default;
    ~GameGlobal() override = default;
    void onPostLoad() override {}
};
