/*
 * Tests the barrier family on a server and client pair. Each kind's hit points follow its base,
 * the planet and a scale, and each kind has its own score, volume count and first picture. Damage
 * is capped per hit and barriers are not counted as spawned enemies. Bent barriers keep one
 * BendQuad skin across damage stages, rotation follows the path heading, and partnered barriers
 * leave together without score or loot. The fixture pins Enemy::rand15 as the other enemy tests do
 * and builds each barrier on the server before replicating it.
 */
#include "enemies/Barrier.h"
#include "enemies/Barrier1.h"
#include "enemies/Barrier2.h"
#include "enemies/Barrier3.h"
#include "enemies/Barrier4.h"
#include "enemies/Barrier5.h"
#include "enemies/Barrier6.h"
#include "enemies/BarrierApplecore.h"
#include "enemies/CollectiblePowerup.h"
#include "enemies/EnemyLooks.h"
#include "engine/QelRandom.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "player/BulletBolt4Red.h"
#include "player/PlayerObject.h"
#include "render/BendQuad.h"
#include "game/PlayerInfo.h"
#include "support/ShipFixture.h"
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double FRAME = 1.0 / 64.0;
constexpr float PI = std::numbers::pi_v<float>;

class BarrierTest : public ShipFixture {
protected:
    void SetUp() override
    {
        ShipFixture::SetUp();
        if (IsSkipped())
            return;
        Enemy::rand15 = [] { return QEL_RAND_MAX; };
    }
    void TearDown() override
    {
        Enemy::rand15 = [] { return qelRand(); };
        ShipFixture::TearDown();
    }
    // Sets the planet on both machines, since construction reads it for hit points.
    void setPlanet(int planet)
    {
        for (Side* side : {&onServer, &onClient})
            side->controller->planet = planet;
    }
    // Builds on the server with partner, hit point scale, a fixed 1.0, bend and angle offset, then
    // replicates. Returns the server copy first and the client copy second.
    template <class T>
    std::pair<T*, T*> barrier(float hpScale, QelBase* partner = nullptr, float bend = 0.0f, float angleOffset = 0.0f)
    {
        auto made = placed<T>(&GameController::enemyLayer);
        made.first->rpc_local_construct(partner, hpScale, 1.0f, bend, angleOffset);
        made.first->rpc_netPostReplicate();
        toClient();
        use(*server);
        return made;
    }
    // Widens the pair to Barrier so that every kind fits one member pointer type in the maker
    // table.
    template <class T> std::pair<Barrier*, Barrier*> barrierAs(float hpScale, QelBase* partner, float bend, float angleOffset)
    {
        auto made = barrier<T>(hpScale, partner, bend, angleOffset);
        return {made.first, made.second};
    }
    // Counts the layer's children whose dynamic type is T.
    template <class T> static int countOf(QelBase* layer)
    {
        int n = 0;
        for (QelBase* child : childrenOf(layer))
            n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }
};

// Hit points, score, collision volume count, and the stage-0 picture (sheet and frame) for one
// kind on one planet.
struct KindCase {
    const char* className;
    int planet;
    float hpScale;
    int hitPoints;
    int points;
    int volumes;
    const char* sheet;
    int firstFrame;
};

// (base + 100 x planet) x hpScale; the stage-0 picture is frameBase of the sheet.
const KindCase KIND_CASES[] = {
    {"Barrier1", 0, 1.0f, 500, 10000, 3, "barrier", 0},    {"Barrier1", 3, 10.0f, 8000, 10000, 3, "barrier", 0},
    {"Barrier2", 1, 1.0f, 1100, 12000, 3, "barrier", 3},   {"Barrier3", 2, 1.5f, 3300, 15000, 3, "barrier", 6},
    {"Barrier4", 0, 1.0f, 1000, 10000, 3, "barrier", 9},   {"Barrier5", 11, 1.0f, 3100, 12000, 3, "barrier", 12},
    {"Barrier6", 0, 1.0f, 4000, 100000, 1, "barrier", 15}, {"BarrierApplecore", 4, 1.0f, 3400, 25000, 3, "barrierApplecore", 0},
};

}

TEST_F(BarrierTest, EachKindHasItsHitPointsPointsShapeAndPictureByPlanet)
{
    using Maker = std::pair<Barrier*, Barrier*> (BarrierTest::*)(float, QelBase*, float, float);
    const std::pair<std::string, Maker> makers[] = {
        {"Barrier1", &BarrierTest::barrierAs<Barrier1>}, {"Barrier2", &BarrierTest::barrierAs<Barrier2>},
        {"Barrier3", &BarrierTest::barrierAs<Barrier3>}, {"Barrier4", &BarrierTest::barrierAs<Barrier4>},
        {"Barrier5", &BarrierTest::barrierAs<Barrier5>}, {"Barrier6", &BarrierTest::barrierAs<Barrier6>},
        {"BarrierApplecore", &BarrierTest::barrierAs<BarrierApplecore>},
    };
    for (const KindCase& c : KIND_CASES) {
        SCOPED_TRACE(c.className);
        setPlanet(c.planet);
        Maker make = nullptr;
        for (const auto& [name, maker] : makers)
            make = name == c.className ? maker : make;
        ASSERT_NE(make, nullptr);
        auto made = (this->*make)(c.hpScale, nullptr, 0.0f, 0.0f);
        for (Barrier* side : {made.first, made.second}) {
            EXPECT_EQ(side->hitPoints, c.hitPoints);
            EXPECT_EQ(side->maxHitPoints, c.hitPoints);
            EXPECT_EQ(side->points, c.points);
            EXPECT_FALSE(side->bCounted);
            int volumes = 0;
            for (BasicLink* node = side->collisionVolumes.firstChild; node; node = node->nextSibling)
                ++volumes;
            EXPECT_EQ(volumes, c.volumes);
            EXPECT_EQ(side->pSkin, EnemyLooks::frame(c.sheet, c.firstFrame));
        }
        int met = onServer.controller->waveStats.enemiesSpawned.get();
        // A 100000 hit is cut to 500 per hit, and the spawned-enemy count is left unchanged.
        EXPECT_EQ(made.first->damage(ship.first, 100000, 2, 0.0f, 0.0f, 0.0f, nullptr), 500) << "capped per hit";
        EXPECT_EQ(onServer.controller->waveStats.enemiesSpawned.get(), met) << "not counted";
        // Removes the barrier and runs a frame so the next case starts on an empty layer.
        made.first->remove();
        frame(FRAME);
    }
}

TEST_F(BarrierTest, StagesChangeThePictureAndABentBarrierKeepsOneQuadThroughThem)
{
    auto straight = barrier<Barrier2>(1.0f);
    // The same kind bent by a quarter turn, to compare its skin against the straight one.
    auto bent = barrier<Barrier2>(1.0f, nullptr, PI / 4.0f, 0.0f);
    ASSERT_NE(dynamic_cast<BendQuad*>(bent.second->pSkin), nullptr);
    Skin* quad = bent.second->pSkin;
    EXPECT_NEAR(static_cast<BendQuad*>(quad)->bendAngle, PI / 4.0f, 1e-3f);
    // 1000 hit points in three stages of 333.
    struct Step {
        int damage;
        int stage;
    };
    // Stage is taken from damage dealt: 300 is below 333 (stage 0); 400 crosses one step (stage
    // 1); 700 crosses two (stage 2).
    for (const Step step : {Step{300, 0}, Step{100, 1}, Step{300, 2}}) {
        hitEverywhere(straight.first, ship.first, step.damage, 2, 0.0f, 0.0f);
        hitEverywhere(bent.first, ship.first, step.damage, 2, 0.0f, 0.0f);
        frame(FRAME);
        for (Barrier* side : {straight.first, straight.second, bent.first, bent.second})
            EXPECT_EQ(side->damageStage, step.stage);
        // The straight skin is frame 3 plus the stage, Barrier2's block of the sheet.
        EXPECT_EQ(straight.second->pSkin, EnemyLooks::frame("barrier", 3 + step.stage));
        EXPECT_EQ(bent.second->pSkin, quad) << "the same quad, with the stage's picture";
    }
}

TEST_F(BarrierTest, ABarrierTurnsWithItsPathByItsOffsetAndHalfItsBend)
{
    // A 0.5 bend and a -PI/2 offset are expected to give a rotation of heading minus 0.25.
    auto made = barrier<Barrier1>(1.0f, nullptr, 0.5f, -PI / 2.0f);
    made.first->getMotionSequencer()->rpc_local_placeAt({100.0f, 50.0f, 0.0f}, 0.3f, nullptr);
    frames(2, FRAME);
    for (Barrier* side : {made.first, made.second}) {
        float h = side->getMotionSequencer()->heading;
        EXPECT_NEAR(side->rotation.z, h - 0.25f, 1e-3f) << "bend and offset travel as 16-bit floats";
        EXPECT_NEAR(side->position.x, 100.0f, 0.01f);
    }
}

TEST_F(BarrierTest, PartnersGoTogetherWithoutPointsOrLoot)
{
    auto first = barrier<Barrier1>(1.0f);
    // The client's partner resolves to the client copy of the first barrier, not the server
    // pointer.
    auto second = barrier<Barrier1>(1.0f, first.first);
    EXPECT_TRUE(second.second->bHasPartner);
    EXPECT_EQ(second.second->partner.get(), first.second);
    int score = player.first->score.get();
    // Removing one barrier takes its partner too within three frames, with no score change and
    // nothing dropped.
    first.first->remove();
    frames(3, FRAME);
    for (Side* side : {&onServer, &onClient})
        EXPECT_EQ(countOf<Barrier>(side->controller->enemyLayer), 0) << "the partner left a frame or two later";
    EXPECT_EQ(player.first->score.get(), score);
    EXPECT_TRUE(childrenOf(onServer.controller->pickupLayer).empty());
}

TEST_F(BarrierTest, TheSixthKindAlwaysDropsAPowerupAndTheAppleCoreFiresAlongPi)
{
    auto six = barrier<Barrier6>(1.0f);
    for (Barrier* side : {six.first, six.second})
        side->setPosition(0.0f, 100.0f, 0.0f);
    // Eight capped hits of 500 exactly use up Barrier6's 4000 hit points.
    for (int i = 0; i < 8; ++i)
        hitEverywhere(six.first, ship.first, 500, 2, 0.0f, 100.0f);
    frame(FRAME);
    EXPECT_EQ(countOf<CollectiblePowerup>(onServer.controller->pickupLayer), 1);
    EXPECT_EQ(countOf<CollectiblePowerup>(onClient.controller->pickupLayer), 1);
    EXPECT_GE(player.second->score.get(), 100000);

    auto core = barrier<BarrierApplecore>(1.0f);
    for (Barrier* side : {core.first, core.second})
        side->rotation.z = 1.0f;
    core.first->rpc_local_fire({0.0f, 100.0f, 0.0f}, 0);
    toClient();
    use(*server);
    for (Side* side : {&onServer, &onClient}) {
        auto bolts = childrenOf(side->controller->enemyBulletLayer);
        ASSERT_EQ(bolts.size(), 1u);
        auto* bolt = dynamic_cast<BulletBolt4Red*>(bolts[0]);
        ASSERT_NE(bolt, nullptr);
        EXPECT_NEAR(bolt->heading, PI, 1e-5f);
    }
}
