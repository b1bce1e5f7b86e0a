/*
 * Checks the drifting feather enemy on a server copy and a client copy. It moves and turns alike
 * on both, and only blast-kind damage alone or untyped damage destroys it, for points and a flare.
 * Each shot pushes and spins it by where and from which heading it lands, and the first pushing
 * shot frees its coin. One drifting out of the field is removed without pay.
 */
#include "enemies/CollectibleFloatingCoin.h"
#include "enemies/Feather.h"
#include "engine/QelRandom.h"
#include "game/GameController.h"
#include "player/PlayerObject.h"
#include "render/Flare.h"
#include "game/PlayerInfo.h"
#include "support/ShipFixture.h"
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double FRAME = 1.0 / 64.0;
constexpr float PI = std::numbers::pi_v<float>;

class FeatherTest : public ShipFixture {
protected:
    // Returns the server copy first and the client copy second. The final use(*server) leaves the
    // server role active, so hits and reads in the test body act on the server copy.
    std::pair<Feather*, Feather*> feather(float x, float y, float speed, float angle, int coin = 0)
    {
        auto made = placed<Feather>(&GameController::enemyLayer);
        made.first->rpc_local_construct(x, y, 0.0f, speed, angle, 1.0f, coin);
        made.first->rpc_netPostReplicate();
        toClient();
        use(*server);
        return made;
    }
    template <class T> static int countOf(QelBase* layer)
    {
        int n = 0;
        for (QelBase* child : childrenOf(layer))
            n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }
};

}

TEST_F(FeatherTest, ItDriftsAndTurnsAlikeOnBothMachines)
{
    auto f = feather(0.0f, 0.0f, 64.0f, 0.0f);
    EXPECT_GE(f.second->spin, -PI / 8.0f);
    EXPECT_LT(f.second->spin, PI / 8.0f);
    EXPECT_EQ(f.first->spin, f.second->spin);
    EXPECT_EQ(f.first->rotation.z, f.second->rotation.z);
    // 64 frames of 1/64 s make one second, so speed 64 along angle 0 carries both copies from
    // (0,0) to (64,0).
    frames(64, FRAME);
    for (Feather* side : {f.first, f.second}) {
        EXPECT_NEAR(side->position.x, 64.0f, 0.01f);
        EXPECT_NEAR(side->position.y, 0.0f, 0.01f);
    }
}

TEST_F(FeatherTest, OnlyTheBlastKindAloneOrNoKindHarmsIt)
{
    struct Case {
        int kinds;
        bool bDestroyed;
    };
    // Kind bits 2, 8 and 4 alone, and 32 mixed with 2, leave it whole. Only 32 by itself or no
    // kind at all destroys it.
    const Case cases[] = {{2, false}, {8, false}, {32 | 2, false}, {4, false}, {32, true}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds);
        auto f = feather(0.0f, 0.0f, 0.0f, 0.0f);
        int score = player.first->score.get();
        hitEverywhere(f.first, ship.first, 10, c.kinds, 10.0f, 0.0f);
        frame(FRAME);
        EXPECT_EQ(countOf<Feather>(onServer.controller->enemyLayer), c.bDestroyed ? 0 : 1);
        EXPECT_EQ(countOf<Feather>(onClient.controller->enemyLayer), c.bDestroyed ? 0 : 1);
        EXPECT_EQ(player.first->score.get() - score >= 999, c.bDestroyed);
        EXPECT_EQ(countOf<Flare>(onClient.controller->frontEffectLayer) > 0, c.bDestroyed);
        // Leftover feathers and flares are removed and a frame passes, so each case starts from
        // empty layers.
        for (QelBase* child : childrenOf(onServer.controller->enemyLayer))
            child->remove();
        for (QelBase* child : childrenOf(onClient.controller->frontEffectLayer))
            child->remove();
        frame(FRAME);
    }
}

TEST_F(FeatherTest, ShotsPushAndSpinItByWhereAndHowTheyStrike)
{
    struct Case {
        const char* what;
        float hitX, hitY;
        float heading;
        float spin;
        float vx, vy;
    };
    // n from the centre to the hit; spin += n.x sin h - n.y cos h; velocity
    // += 150 (n . h) n, at least 75 long. The feather starts at rest, spin 0.
    const Case cases[] = {
        {"from below into the lower edge", 0.0f, -20.0f, PI / 2.0f, 0.0f, 0.0f, 150.0f},
        {"across, into the top", 0.0f, 20.0f, 0.0f, -1.0f, 75.0f, 0.0f},
        {"from the left into the left side", -20.0f, 0.0f, 0.0f, 0.0f, 150.0f, 0.0f},
    };
    // Worked: a hit at (0,-20) gives n = (0,-1), and heading π/2 gives h = (0,1). Spin gains 0·1 −
    // (−1)·0 = 0, and n·h = −1, so velocity gains 150·(−1)·(0,−1) = (0,150). The top hit has n·h =
    // 0 and falls back to the 75 minimum. n has unit length, since a 20-unit offset yields spin
    // −1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Feather f;
        f.position = {0.0f, 0.0f, 0.0f};
        f.push({c.hitX, c.hitY, 0.0f}, c.heading);
        EXPECT_NEAR(f.spin, c.spin, 1e-5f);
        EXPECT_NEAR(f.velocity.x, c.vx, 1e-3f);
        EXPECT_NEAR(f.velocity.y, c.vy, 1e-3f);
    }
    Feather f;
    f.position = {0.0f, 0.0f, 0.0f};
    // Each hit at (20,0) with heading π/2 would add 1·1 − 0·0 = 1 spin, twenty in all, yet the
    // spin stops at 2π.
    for (int i = 0; i < 20; ++i)
        f.push({20.0f, 0.0f, 0.0f}, PI / 2.0f);
    EXPECT_FLOAT_EQ(f.spin, 2.0f * PI) << "however many shots land";
    f.velocity = {};
    f.push({0.0f, 0.0f, 0.0f}, 0.0f);
    EXPECT_NEAR(std::hypot(f.velocity.x, f.velocity.y), 75.0f, 1e-3f) << "a shot at the centre still moves it";
}

TEST_F(FeatherTest, TheFirstPushingShotReleasesItsCoinWithTheDriftAndResyncsTheClient)
{
    // Drifting at 50 along π gives velocity (−50,0), and the feather carries a coin of value 2.
    auto f = feather(0.0f, 100.0f, 50.0f, PI, 2);
    auto bullet = twins<GameObject>();
    syncIds();
    bullet.first->setHeading(PI / 2.0f);
    hitEverywhere(f.first, bullet.first, 10, 2, 0.0f, 80.0f);
    hitEverywhere(f.first, bullet.first, 10, 2, 0.0f, 80.0f);
    frame(FRAME);
    for (Side* side : {&onServer, &onClient}) {
        auto pickups = childrenOf(side->controller->pickupLayer);
        ASSERT_EQ(pickups.size(), 1u) << "later shots release nothing";
        auto* coin = dynamic_cast<CollectibleFloatingCoin*>(pickups[0]);
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->value, 2);
        EXPECT_NEAR(coin->velocity.x, -50.0f, 0.1f) << "with the drift before the push";
        EXPECT_NEAR(coin->velocity.y, 0.0f, 0.1f);
    }
    EXPECT_EQ(f.first->floatingCoinValue, 0);
    EXPECT_NEAR(f.second->velocity.x, f.first->velocity.x, 0.1f);
    EXPECT_NEAR(f.second->velocity.y, f.first->velocity.y, 0.1f);
    // By the push rule each shot from straight below adds about 150 upward, so two clear 250. The
    // client copy matches once resynced.
    EXPECT_GT(f.second->velocity.y, 250.0f) << "two shots from below drive it up";
}

TEST_F(FeatherTest, OneLeavingTheFieldIsRemovedAndOneComingBackStays)
{
    FloatRect field = onServer.controller->getPlayfieldRect();
    // Both start 150 units left of the field. The one heading π moves further out and is gone
    // within two frames. The one heading 0 moves toward the field and stays.
    feather(field.x0 - 150.0f, 0.0f, 10.0f, PI);
    auto returning = feather(field.x0 - 150.0f, 0.0f, 10.0f, 0.0f);
    int score = player.first->score.get();
    frames(2, FRAME);
    EXPECT_EQ(countOf<Feather>(onServer.controller->enemyLayer), 1);
    EXPECT_EQ(countOf<Feather>(onClient.controller->enemyLayer), 1);
    EXPECT_EQ(player.first->score.get(), score) << "leaving pays nothing";
    EXPECT_EQ(childrenOf(onServer.controller->enemyLayer)[0], returning.first);
}
