// A second client that connects while a wave runs rebuilds every enemy from
// the server's copies alone: hit points, flags, group, the drop container
// with the pickups it holds and the motion sequencer that goes on moving it.
#include "bosses/BossMotherZuv4.h"
#include "bosses/MotherZuv4Chip.h"
#include "bosses/MotherZuv4Core.h"
#include "enemies/Enemy.h"
#include "enemies/LootPickups.h"
#include "engine/Qel.h"
#include "game/ClientRole.h"
#include "game/GameController.h"
#include "game/motion/MotionSegment.h"
#include "game/motion/MotionSequencer.h"
#include "game/MyRootObject.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "net/NetAddress.h"
#include "support/WaveCensus.h"
#include "support/WaveSessionFixture.h"
#include "waves/Wave.h"
#include "waves/WaveBossMotherZuv.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The joined client moves its enemies itself from copies of 16-bit floats,
// a network tick or so behind the server: a fast enemy is up to 10 units off.
constexpr float MOTION_TOLERANCE = 10.0f;

int idOf(const QelBase* object) { return object ? object->objectUID : 0; }

std::vector<int> childIds(const QelBase* container)
{
    std::vector<int> ids;
    for (const BasicLink* c = container ? container->firstChild : nullptr; c; c = c->nextSibling)
        ids.push_back(static_cast<const QelBase*>(c)->objectUID);
    return ids;
}

std::vector<Enemy*> enemiesOf(const NetRole& role)
{
    std::vector<Enemy*> enemies;
    for (const auto& [id, object] : role.objectMap)
        if (auto* enemy = dynamic_cast<Enemy*>(object))
            enemies.push_back(enemy);
    return enemies;
}

class EnemyLateJoinTest : public WaveSessionFixture {
protected:
    void TearDown() override
    {
        late.reset();
        WaveSessionFixture::TearDown();
    }
    // A second client knocks at the running server; it ticks with every frame
    // from now on.
    void join()
    {
        server->maxConnections = server->getNodeCount() + 1;
        SessionRoleFactory::RoleArguments arguments{server->applicationName, server->applicationVersion, "Late",
                                                    server->gameType};
        NetAddress at = NetAddress::fromIpAndPort(NetAddress::LOCALHOST, manager->server->getPort());
        std::string error;
        late = roles.startClient(arguments, {"localhost", 0, nullptr}, at, true, error);
        ASSERT_NE(late, nullptr) << error;
        joined = &static_cast<RoleSession<ClientRole>*>(late.get())->get();
        for (int i = 0; i < 64 * 5 && (joined->bFirstMessage || !joined->root); ++i)
            frameAll();
        ASSERT_FALSE(joined->bFirstMessage) << "the server's state arrived";
        ASSERT_EQ(joined->quitReason, NetRole::QUIT_NONE);
    }
    void frameAll()
    {
        frame();
        if (late)
            late->tick(qel->getTime(), FRAME);
    }
    void framesAll(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 64); ++i)
            frameAll();
    }
    // Each enemy of the server stands on the joined client as it stands on the
    // server; the number of those compared.
    int expectEnemiesAlike(float positionTolerance)
    {
        int compared = 0;
        for (Enemy* made : enemiesOf(*server)) {
            if (made->bRemoved)
                continue;
            SCOPED_TRACE(std::string(made->getClass()->codeName ? made->getClass()->codeName : "?") + " " +
                         std::to_string(made->objectUID));
            auto* seenThere = dynamic_cast<Enemy*>(joined->findObject(made->objectUID));
            if (!seenThere) {
                ADD_FAILURE() << "the joined client lacks the enemy";
                continue;
            }
            ++compared;
            EXPECT_EQ(seenThere->getClass(), made->getClass());
            EXPECT_EQ(seenThere->hitPoints, made->hitPoints);
            EXPECT_EQ(seenThere->bEssential, made->bEssential);
            EXPECT_EQ(seenThere->bNonEssential, made->bNonEssential);
            EXPECT_EQ(idOf(seenThere->group.get()), idOf(made->group.get()));
            EXPECT_EQ(idOf(seenThere->getParentObject()), idOf(made->getParentObject()));
            EXPECT_NEAR(seenThere->position.x, made->position.x, positionTolerance);
            EXPECT_NEAR(seenThere->position.y, made->position.y, positionTolerance);
            EXPECT_EQ(idOf(seenThere->dropContainer), idOf(made->dropContainer));
            EXPECT_EQ(childIds(seenThere->dropContainer), childIds(made->dropContainer)) << "the loot held";
            MotionSequencer* moves = made->motionSequencer;
            MotionSequencer* seenMoves = seenThere->motionSequencer;
            EXPECT_EQ(idOf(seenMoves), idOf(moves));
            if (!moves || !seenMoves)
                continue;
            EXPECT_EQ(seenMoves->getTarget(), seenThere) << "the sequencer drives the enemy";
            EXPECT_EQ(idOf(seenMoves->pCurrent.get()), idOf(moves->pCurrent.get()));
            EXPECT_EQ(idOf(seenMoves->getNext()), idOf(moves->getNext()));
            EXPECT_EQ(childIds(seenMoves), childIds(moves)) << "the queued segments";
            EXPECT_EQ(seenMoves->headingMode, moves->headingMode);
            EXPECT_EQ(seenMoves->repeatMode, moves->repeatMode);
        }
        return compared;
    }

    std::unique_ptr<SessionRole> late;
    ClientRole* joined = nullptr;
};

// A wave of moving formations, some enemies hurt and some holding loot: the
// joined client's enemies match the server's when it arrives and go on
// moving as the server's do.
TEST_F(EnemyLateJoinTest, AClientJoiningMidWaveRebuildsEveryEnemyWhole)
{
    struct Case {
        int wave;
        const char* className;
    };
    const Case cases[] = {{10, "WaveClassicWobble"}, {40, "WaveClassicSwoop"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        ASSERT_STREQ(GameController::waveClassName(c.wave), c.className);
        startWave(c.wave);
        runUntil([] { return false; }, 64 * 2);
        damageAllEnemies(3);
        std::vector<Enemy*> loaded;
        onServer([&] {
            int k = 0;
            for (Enemy* enemy : enemiesOf(*server)) {
                if (!enemy->dropContainer || enemy->bRemoved || k++ % 5 != 0)
                    continue;
                LootTable::Drop coin{LootTable::PICKUP_COIN, 1};
                enemy->rpc_local_addLoot(LootPickups::make(coin, enemy->position));
                if (k % 2 == 0)
                    enemy->rpc_local_addLoot(LootPickups::make(coin, enemy->position));
                loaded.push_back(enemy);
            }
        });
        frame();
        ASSERT_GT(loaded.size(), 2u);

        join();
        EXPECT_EQ(WaveCensus::of(*joined), WaveCensus::of(*server));
        int compared = expectEnemiesAlike(MOTION_TOLERANCE);
        EXPECT_GT(compared, 10);
        for (Enemy* enemy : loaded) {
            auto* seenThere = dynamic_cast<Enemy*>(joined->findObject(enemy->objectUID));
            ASSERT_NE(seenThere, nullptr);
            EXPECT_NE(seenThere->dropContainer->firstChild, nullptr) << "the loot came with the copy";
        }
        // Both move their enemies on; the joined client keeps up.
        framesAll(1.5);
        expectEnemiesAlike(MOTION_TOLERANCE);
        late.reset();
        joined = nullptr;
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

// A client that joins while the mother hen fights, her chips and core hurt,
// reads every copy of her (the core names its hen and the scale of its
// drawings) and plays on with her.
TEST_F(EnemyLateJoinTest, AClientJoiningTheMotherHensFightGetsHerState)
{
    constexpr int MOTHER_HEN_WAVE = 29;
    ASSERT_STREQ(GameController::waveClassName(MOTHER_HEN_WAVE), "WaveBossMotherZuv");
    startWave(MOTHER_HEN_WAVE);
    auto* wave = dynamic_cast<WaveBossMotherZuv*>(gc->currentWave.get());
    ASSERT_NE(wave, nullptr);
    ASSERT_TRUE(runUntil([&] { return wave->state == WaveBossMotherZuv::STATE_FIGHT; }, 64 * 20));
    runUntil([] { return false; }, 64);
    damageAllEnemies(3);
    frame();
    MotherZuv4Core* core = nullptr;
    int chips = 0;
    for (const auto& [id, object] : server->objectMap) {
        if (object->bRemoved)
            continue;
        if (auto* found = dynamic_cast<MotherZuv4Core*>(object))
            core = found;
        chips += dynamic_cast<MotherZuv4Chip*>(object) != nullptr;
    }
    ASSERT_NE(core, nullptr) << "the hen is in with her core";
    ASSERT_NE(core->hen(), nullptr);
    EXPECT_EQ(chips, BossMotherZuv4::NUMCHIPS);

    join();
    EXPECT_EQ(WaveCensus::of(*joined), WaveCensus::of(*server));
    EXPECT_GT(expectEnemiesAlike(MOTION_TOLERANCE), BossMotherZuv4::NUMCHIPS);
    auto* seenCore = dynamic_cast<MotherZuv4Core*>(joined->findObject(core->objectUID));
    ASSERT_NE(seenCore, nullptr);
    ASSERT_NE(seenCore->hen(), nullptr);
    EXPECT_EQ(seenCore->hen()->objectUID, core->hen()->objectUID) << "the core drifts about its own hen";
    EXPECT_EQ(seenCore->shellScale, core->shellScale);
    EXPECT_EQ(seenCore->maxHitPoints, core->maxHitPoints);
    for (const auto& [id, object] : server->objectMap) {
        auto* chip = dynamic_cast<MotherZuv4Chip*>(object);
        if (!chip || chip->bRemoved)
            continue;
        auto* seenChip = dynamic_cast<MotherZuv4Chip*>(joined->findObject(id));
        ASSERT_NE(seenChip, nullptr);
        EXPECT_EQ(seenChip->chipIndex, chip->chipIndex);
        EXPECT_EQ(seenChip->maxHitPoints, chip->maxHitPoints);
    }
    framesAll(1.5);
    EXPECT_EQ(joined->quitReason, NetRole::QUIT_NONE) << "the joined client plays on";
    expectEnemiesAlike(MOTION_TOLERANCE);
}

}
