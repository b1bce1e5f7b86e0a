#pragma once
#include "app/Global.h"

// The game's application-wide object.
class GameGlobal : public Global {
public:
    GameGlobal() = default;
    // A session manager still running goes first, with its roles.
    ~GameGlobal() override;
    void onPostLoad() override {}
};
