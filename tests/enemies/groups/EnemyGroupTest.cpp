/*
 * Tests the base enemy group on a server and client pair. Covered are the pecking-order bonus for
 * members killed oldest first, members taking the group's invulnerability and a pointer to the
 * group on their own machine, and the controller counting members but not the group. A last case
 * has the group copy its sequencer's position and rotation. Groups and members come from the
 * shared roles fixture, and frames carry the server's state to the client.
 */
#include "enemies/groups/EnemyGroup.h"
#include "enemies/groups/EnemyGroupDamageStage.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "support/EnemyGroupRoles.h"
#include "game/motion/MotionSequencer.h"
#include <gtest/gtest.h>
#include <numbers>

namespace {

class EnemyGroupTest : public EnemyGroupRoles {};

}

TEST_F(EnemyGroupTest, PeckingOrderPaysEveryPlayerOnceForMoreThanThreeKilledOldestFirst)
{
    struct Case {
        const char* name;
        int members;
        // The members destroyed, by their place when added; -1 for one that
        // leaves without dying.
        std::vector<int> endings;
        int bonus;
    };
    // The rows show 500 per member when more than three die in the order added: four pay 2000 and
    // five pay 2500. Three kills, any other order, or a member leaving alive pay nothing.
    const Case cases[] = {
        {"four oldest first", 4, {0, 1, 2, 3}, 2000},
        {"five oldest first", 5, {0, 1, 2, 3, 4}, 2500},
        {"three oldest first", 3, {0, 1, 2}, 0},
        {"second one first", 4, {1, 0, 2, 3}, 0},
        {"youngest first", 4, {3, 2, 1, 0}, 0},
        {"one flew away", 4, {0, 1, 2, -1}, 0},
        {"all flew away", 2, {-1, -1}, 0},
    };
    // Two players, so the bonus must reach each of them exactly once.
    auto players = std::vector{addPlayer(100, 0), addPlayer(101, 1)};
    for (const Case& c : cases) {
        auto group = addGroup<EnemyGroup>();
        group.first->rpc_local_construct();
        auto members = addMembers(group, c.members);
        std::vector<int> before;
        for (auto& player : players)
            before.push_back(player.second->score.get());
        int killed = 0;
        for (size_t i = 0; i < c.endings.size(); ++i) {
            int kept = c.endings[i];
            if (kept >= 0) {
                members[kept].first->rpc_local_destroy(nullptr);
                ++killed;
            } else {
                // A -1 at place i removes members[i] without a kill, so it adds nothing to
                // destroyedCount and breaks the run.
                members[i].first->remove();
            }
            // Read before the frame: an emptied group leaves in its next tick.
            EXPECT_EQ(group.first->destroyedCount, killed) << c.name;
            frame(0.1);
        }
        // The extra frames let the emptied group leave and the client catch up.
        frames(3, 0.1);
        EXPECT_TRUE(EnemyGroupRoles::idsIn(serverLayer).empty()) << c.name << ": the empty group leaves";
        EXPECT_TRUE(EnemyGroupRoles::idsIn(clientLayer).empty()) << c.name;
        for (size_t p = 0; p < players.size(); ++p) {
            // Both machines are measured against scores read from the client copies before the
            // case, so server and client must end equal.
            EXPECT_EQ(players[p].first->score.get() - before[p], c.bonus) << c.name << ", server, player " << p;
            EXPECT_EQ(players[p].second->score.get() - before[p], c.bonus) << c.name << ", client, player " << p;
        }
    }
}

TEST_F(EnemyGroupTest, MembersTakeTheGroupsInvulnerabilityAndCountThemselves)
{
    auto group = addGroup<EnemyGroup>();
    group.first->rpc_local_construct();
    // Set before any member joins, so each member takes it on being added, on both machines.
    group.first->rpc_local_setInvulnerable(true);
    auto members = addMembers(group, 2);
    for (auto* side : {members[0].first, members[0].second, members[1].first, members[1].second}) {
        EXPECT_TRUE(side->bInvulnerable);
        // Each member points to the group on its own machine: server members to the server group,
        // client members to the client group.
        EXPECT_EQ(side->group.get(), side == members[0].first || side == members[1].first
                                         ? static_cast<QelBase*>(group.first)
                                         : static_cast<QelBase*>(group.second));
    }
    group.first->rpc_local_setInvulnerable(false);
    // toClient alone delivers the change, without a tick, and the client's members turn vulnerable
    // with it.
    toClient();
    EXPECT_FALSE(members[1].second->bInvulnerable);
    frame(0.1);
    // Two members and one group give two, so the group itself is not counted.
    EXPECT_EQ(onServer.controller->essentialCount, 2) << "the members count, the group does not";
    EXPECT_EQ(onClient.controller->essentialCount, 2);
    EXPECT_EQ(onServer.controller->waveStats.enemiesSpawned.get(), 2);

    // A group with damage stages counts as a plain enemy in class tests, and
    // still takes members on every machine.
    auto boss = addGroup<EnemyGroupDamageStage>();
    auto part = addMembers(boss, 1);
    EXPECT_EQ(part[0].second->group.get(), boss.second);
    EXPECT_EQ(part[0].second->parent, boss.second);
}

TEST_F(EnemyGroupTest, TheGroupTakesItsSequencersPoseAndTurnsByItsOffsetExceptInModeSix)
{
    auto group = addGroup<EnemyGroup>();
    group.first->rpc_local_construct();
    addMembers(group, 1);
    group.first->angleOffset = 0.25f;
    group.second->angleOffset = 0.25f;
    group.first->motionSequencer->rpc_local_setHeadingMode(MotionSequencer::HEADING_TRAVEL_SPRITE_UP);
    group.first->motionSequencer->rpc_local_placeAt({100.0f, 50.0f, 0.0f}, 1.0f, nullptr);
    frames(2, 0.1);
    for (auto* side : {group.first, group.second}) {
        EXPECT_FLOAT_EQ(side->position.x, 100.0f);
        EXPECT_FLOAT_EQ(side->position.y, 50.0f);
        // In sprite-up mode the rotation is the sequencer's angle minus π/2 plus the offset: 1 −
        // 1.5708 + 0.25 ≈ −0.3208. The heading matches it.
        EXPECT_NEAR(side->rotation.z, 1.0f - std::numbers::pi_v<float> / 2 + 0.25f, 1e-5f);
        EXPECT_NEAR(side->heading, side->rotation.z, 1e-6f);
    }
    group.first->motionSequencer->rpc_local_setHeadingMode(MotionSequencer::HEADING_TRAVEL);
    group.first->motionSequencer->rpc_local_placeAt({-40.0f, 20.0f, 0.0f}, 2.0f, nullptr);
    float before = group.second->rotation.z;
    frames(2, 0.1);
    EXPECT_FLOAT_EQ(group.second->position.x, -40.0f);
    EXPECT_FLOAT_EQ(group.second->rotation.z, before) << "mode 6 leaves the group's rotation alone";
}
