/*
 * Checks which gift weapon types and satellite types Enemy's random pickers offer for each planet
 * and set of unlocks. offered fixes Enemy::rand15 at 0, 1, 2 and so on, and records the type
 * picked for each draw. Each case lists the expected types in draw order.
 */
#include "enemies/Enemy.h"
#include "engine/QelRandom.h"
#include "game/GameController.h"
#include "support/GameRoles.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

class LootPickupsTest : public GameRoles {
protected:
    void TearDown() override
    {
        Enemy::rand15 = [] { return qelRand(); };
        GameRoles::TearDown();
    }
    // Every type the draw can give, in the order of the draws 0, 1, 2, ...
    std::vector<int> offered(int (*pick)(bool))
    {
        std::vector<int> types;
        // At most 12 draws are made. The sweep stops when the first type comes round again, so a
        // picker that offers k types gives a list of length k.
        for (int n = 0; n < 12; ++n) {
            Enemy::rand15 = [n] { return n; };
            int type = pick(false);
            if (!types.empty() && type == types.front())
                break;
            types.push_back(type);
        }
        return types;
    }
};

}

TEST_F(LootPickupsTest, GiftWeaponsAndSatellitesFollowThePlanetAndTheUnlockables)
{
    GameController& gc = *onServer.controller;
    struct Case {
        const char* name;
        int planet;
        std::vector<int> unlocked;
        std::vector<int> weapons;
        std::vector<int> satellites;
    };
    // For example, the first planet offers weapons 0, 1, 2 and 7 and only satellite 0, while from
    // the fourth planet all four satellites come in.
    const Case cases[] = {
        {"first planet", 0, {}, {0, 1, 2, 7}, {0}},
        {"second planet", 1, {}, {0, 1, 2, 4, 7}, {1}},
        {"fourth planet", 3, {}, {0, 1, 2, 4, 7, 8, 9}, {0, 1, 2, 3}},
        {"fifth planet, fork unlocked", 4, {GameController::UNLOCKABLEFORKWEAPON}, {0, 1, 2, 4, 6, 7, 8, 9},
         {0, 1, 2, 3}},
        {"locked guns wait for the fifth planet", 3, {GameController::UNLOCKABLEGATLINGWEAPON}, {0, 1, 2, 4, 7, 8, 9},
         {0, 1, 2, 3}},
        {"first-wave weapons and satellites", 0,
         {GameController::UNLOCKABLEWAVE0WEAPONS, GameController::UNLOCKABLEWAVE0SATELLITES,
          GameController::UNLOCKABLEPLASMAWEAPON},
         {0, 1, 2, 4, 5, 7, 8, 9}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        gc.planet = c.planet;
        // All unlocks are cleared before each case, so one case's unlocks never reach the next.
        for (bool& unlock : gc.unlocks)
            unlock = false;
        for (int index : c.unlocked)
            gc.unlocks[index] = true;
        EXPECT_EQ(offered(&Enemy::pickRandomWeaponType), c.weapons) << c.name;
        EXPECT_EQ(offered(&Enemy::pickRandomSatelliteType), c.satellites) << c.name;
    }
}
