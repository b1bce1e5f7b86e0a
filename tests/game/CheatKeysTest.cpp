/*
 * Tests the F7 cheat key on a server and client pair of ships. With the settings' cheat switch on,
 * a press seen in the server controller's frame drops a power-up near the top of the field. When
 * the debug lock is off it also drops a gift and raises the weapon's power level, on both
 * machines. With the switch off, a press has no effect. press sets the key, polls, ticks the
 * server controller, runs a frame so the calls reach the client, then releases the key.
 */
#include "app/Global.h"
#include "enemies/CollectibleGift.h"
#include "enemies/CollectiblePowerup.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "engine/KeyCode.h"
#include "player/PlayerObject.h"
#include "player/Weapon.h"
#include "support/ShipFixture.h"
#include <gtest/gtest.h>

namespace {

constexpr double FRAME = 1.0 / 64.0;

// The cheat keys act in the server controller's frame, with the settings'
// cheats switch on.
class CheatKeysTest : public ShipFixture {
protected:
    void SetUp() override
    {
        ShipFixture::SetUp();
        if (IsSkipped())
            return;
        // Settings and the debug lock are global, so TearDown puts them back for later tests.
        global->settings.cheatFlag = 1;
        use(*server);
        // Weapon type 0 at power level 2, so one level up reads 3.
        ship.first->rpc_local_setWeapon(0, 2);
        frame(FRAME);
    }
    void TearDown() override
    {
        // Either may be null when SetUp skipped the test.
        if (global)
            global->settings.cheatFlag = 0;
        if (qel)
            qel->bDebugLocked = false;
        ShipFixture::TearDown();
    }
    // The key goes down in one server controller frame, then the calls reach
    // the client.
    void press(int key)
    {
        QelInput& input = *qel->pQelInput;
        input.setKeyState(key, true);
        input.poll();
        use(*server);
        // Ticked directly so the key is handled in the server controller's own frame; the frame
        // that follows carries the calls to the client.
        onServer.controller->tickContents(now, FRAME);
        frame(FRAME);
        // Released and polled again so the next press is seen as a new key-down.
        input.setKeyState(key, false);
        input.poll();
    }
    template <class T> std::vector<T*> pickups(GameController* gc)
    {
        std::vector<T*> found;
        for (QelBase* child : childrenOf(gc->pickupLayer))
            if (auto* pickup = dynamic_cast<T*>(child))
                found.push_back(pickup);
        return found;
    }
    // Along the top edge of the field, within nine tenths of the half width.
    void expectAtTheTop(const Vector3& at)
    {
        FloatRect field = onServer.controller->getPlayfieldRect();
        // 50 below the field's top edge, within 5.
        EXPECT_NEAR(at.y, field.y0 + 50.0f, 5.0f) << "dropped there a frame ago";
        // Both limits scale the field's own edges by 0.9, so the check stays symmetric about x =
        // 0.
        EXPECT_GE(at.x, 0.9f * field.x0);
        EXPECT_LE(at.x, 0.9f * field.x1);
    }
};

}

TEST_F(CheatKeysTest, F7DropsAPowerUpAndUnlockedRaisesTheWeaponAndDropsAGift)
{
    qel->bDebugLocked = false;
    press(DIK_F7);
    // Each effective press counts once.
    EXPECT_EQ(onServer.controller->cheatCount.get(), 1);
    for (GameController* gc : {onServer.controller, onClient.controller}) {
        auto powerups = pickups<CollectiblePowerup>(gc);
        ASSERT_EQ(powerups.size(), 1u);
        expectAtTheTop(powerups[0]->position);
        auto gifts = pickups<CollectibleGift>(gc);
        ASSERT_EQ(gifts.size(), 1u);
        expectAtTheTop(gifts[0]->position);
        // Gift weapon types lie from 0 to 9.
        EXPECT_GE(gifts[0]->weaponType, 0);
        EXPECT_LT(gifts[0]->weaponType, 10);
    }
    for (PlayerObject* s : {ship.first, ship.second}) {
        ASSERT_NE(s->weapon, nullptr);
        EXPECT_EQ(s->weapon->weaponType, 0);
        EXPECT_EQ(s->weapon->powerLevel, 3) << "one level up on both machines";
    }
}

TEST_F(CheatKeysTest, F7WithTheDebugLockOnOnlyDropsThePowerUpAndOffDoesNothing)
{
    qel->bDebugLocked = true;
    press(DIK_F7);
    EXPECT_EQ(pickups<CollectiblePowerup>(onClient.controller).size(), 1u);
    EXPECT_TRUE(pickups<CollectibleGift>(onClient.controller).empty());
    // With the lock on the level stays at 2.
    EXPECT_EQ(ship.second->weapon->powerLevel, 2);

    global->settings.cheatFlag = 0;
    press(DIK_F7);
    // Neither the counter nor the number of power-ups changes.
    EXPECT_EQ(onServer.controller->cheatCount.get(), 1) << "the switch off: no cheat";
    EXPECT_EQ(pickups<CollectiblePowerup>(onClient.controller).size(), 1u);
}
