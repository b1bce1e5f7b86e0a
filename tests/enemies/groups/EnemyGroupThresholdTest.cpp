/*
 * Checks a threshold group set to three kills among five members. After the third shot, the other
 * two are removed in the next tick, and the group and the wave count all five as kills. The
 * shooter's owner is paid only for the three that were shot.
 */
#include "enemies/groups/EnemyGroupThreshold.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "support/EnemyGroupRoles.h"
#include <gtest/gtest.h>

namespace {

class EnemyGroupThresholdTest : public EnemyGroupRoles {};

}

TEST_F(EnemyGroupThresholdTest, TheThirdKillOfFiveEndsTheRestUnpaid)
{
    auto player = addPlayer(100, 0);
    // A loose object owned by the player, so kills made with it credit that player's score.
    auto shooter = loose<GameObject>();
    serverLayer->addChild(shooter.first);
    clientLayer->addChild(shooter.second);
    shooter.first->rpc_local_setPlayerOwner(player.first);
    toClient();
    // Late in the wave, so that the first kill pays no early bonus.
    onServer.controller->waveStats.flightTime = 60.0;
    auto group = addGroup<EnemyGroupThreshold>();
    group.first->rpc_local_setKillThreshold(3);
    toClient();
    auto members = addMembers(group, 5);
    for (auto& member : members) {
        // Ten points each, so three paid kills add 30 and the two ended kills would show as extra.
        member.first->points = 10;
        member.second->points = 10;
    }
    int score = player.first->score.get();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(members[3].first->bRemoved) << i;
        members[i].first->rpc_local_destroy(shooter.first);
        frame(0.1);
    }
    EXPECT_TRUE(members[3].first->bRemoved && members[4].first->bRemoved)
        << "destroyed in the tick after the third kill";
    EXPECT_EQ(group.first->kills, 5);
    EXPECT_EQ(player.first->score.get() - score, 30) << "only the three shot down pay";
    EXPECT_EQ(onServer.controller->waveStats.enemiesKilled.get(), 5);
    frames(3, 0.1);
    // The client's copy of the score reaches the same 30 after a few more frames.
    EXPECT_EQ(player.second->score.get() - score, 30);
    EXPECT_TRUE(idsIn(serverLayer).size() == 1 && idsIn(clientLayer).size() == 1) << "only the shooter is left";
}
