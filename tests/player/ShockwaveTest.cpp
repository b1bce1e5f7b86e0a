/*
 * Checks how a Shockwave deals damage. blast builds the same wave on the server and on the client,
 * owned by that side's player or by no one, and puts it on that side's player effect layer. The
 * tests then step whole frames and read the hit records of the server's dummy enemies. The damage
 * slides from start to end as the wave grows toward its radius, and the owner's pendingDamage
 * collects what it dealt.
 */
#include "engine/NetRole.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "player/Shockwave.h"
#include "support/ShipFixture.h"
#include <gtest/gtest.h>

namespace {

constexpr double FRAME = 1.0 / 64.0;

class ShockwaveTest : public ShipFixture {
protected:
    // A wave made on both machines, as a bursting object's replicated call makes it.
    Shockwave* blast(bool bOwned, float maxRadius, int start, int end, double speed)
    {
        // Only the server's wave is returned; the client's copy stays reachable through the
        // client's layer.
        Shockwave* onServerWave = nullptr;
        for (auto [role, side, owner] : {std::tuple{server.get(), &onServer, player.first},
                                         std::tuple{client.get(), &onClient, player.second}}) {
            use(*role);
            role->bExecutesOnServer = role->bExecutesOnClient = true;
            auto* wave = new Shockwave;
            role->registerObject(wave, 0);
            wave->local_construct(bOwned ? owner : nullptr, 0.0f, 0.0f, 0.0f, maxRadius, start, end, 2, speed);
            side->controller->playerEffectLayer->addChild(wave);
            role->bExecutesOnServer = role->bExecutesOnClient = false;
            if (role == server.get())
                onServerWave = wave;
        }
        use(*server);
        // The server's outgoing packet is emptied, so nothing built during setup is left queued.
        server->outgoingPacket.clear();
        return onServerWave;
    }
};

}

TEST_F(ShockwaveTest, EachEnemyIsHitOnceWhenTheFrontReachesItWithTheDamageOfThatMoment)
{
    auto nearEnemy = addEnemy(0.0f, 150.0f, 20.0f);
    auto farEnemy = addEnemy(-250.0f, 0.0f, 10.0f);
    blast(true, 500.0f, 1000, 100, 1.0);
    std::vector<int> hitFrames(2, -1);
    syncIds();
    for (int i = 1; i <= 66; ++i) {
        frame(FRAME);
        for (int k = 0; k < 2; ++k) {
            TargetDummy* e = k == 0 ? nearEnemy.first : farEnemy.first;
            if (hitFrames[k] < 0 && !e->hits.empty())
                hitFrames[k] = i;
        }
    }
    // Hit on the first tick with 500 x progress > d - r, progress = frames / 64.
    const int expectedFrames[2] = {17, 31};
    // In integers, -900 × 17 / 64 truncates to -239, so 761. The float form gives 760.9, cast down
    // to 760, which is why the check allows a difference of 1.
    const int expectedDamage[2] = {1000 + (100 - 1000) * 17 / 64, 1000 + (100 - 1000) * 31 / 64};
    for (int k = 0; k < 2; ++k) {
        TargetDummy* e = k == 0 ? nearEnemy.first : farEnemy.first;
        ASSERT_EQ(e->hits.size(), 1u);
        EXPECT_EQ(hitFrames[k], expectedFrames[k]);
        float progress = static_cast<float>(expectedFrames[k]) / 64.0f;
        EXPECT_EQ(e->hits[0].amount, static_cast<int>(1000.0f - 900.0f * progress));
        EXPECT_NEAR(e->hits[0].amount, expectedDamage[k], 1);
        EXPECT_EQ(e->hits[0].kinds, 2);
    }
    EXPECT_EQ(nearEnemy.second->hits.size(), 1u);
    // The owning player's pendingDamage equals the two hits added together.
    EXPECT_EQ(player.first->pendingDamage, nearEnemy.first->hits[0].amount + farEnemy.first->hits[0].amount);
    // Sixty-six frames are past the 64 of one second at speed 1.0, so the wave has left the layer.
    EXPECT_TRUE(childrenOf(onServer.controller->playerEffectLayer).empty()) << "gone after 1 s";
}

TEST_F(ShockwaveTest, AWaveWithoutAnOwnerHitsNothing)
{
    auto enemy = addEnemy(0.0f, 50.0f, 20.0f);
    // The enemy is 50 away, well inside the radius of 250, so only the missing owner explains why
    // there is no hit.
    blast(false, 250.0f, 700, 100, 1.0);
    frames(70, FRAME);
    EXPECT_TRUE(enemy.first->hits.empty());
}
