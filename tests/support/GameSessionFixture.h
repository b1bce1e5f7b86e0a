#pragma once
#include "game/GameSessionRoles.h"
#include "net/ContextNetManager.h"
#include "support/SessionFixture.h"
#include <memory>

// Sessions of the game's own roles under a session manager, on the generated
// data archive with its sounds (a session's controller builds its starfield
// and HUD, and the flow plays music): skipped where the archive is missing.
class GameSessionFixture : public SessionFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    GameSessionRoles roles;
    std::unique_ptr<ContextNetManager> manager;
};
