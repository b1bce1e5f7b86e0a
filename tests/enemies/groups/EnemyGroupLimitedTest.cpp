/*
 * Checks a limited group capped at two active members out of five. At each step, server and client
 * must agree on the shown members, the reserve and each member's invulnerability. Members are
 * added only after the cap has reached the client. Each kill is followed by frames, so the group's
 * walk can delete the dead member and release the next one from the reserve. When all five are
 * gone, the player's score is unchanged.
 */
#include "enemies/groups/EnemyGroupLimited.h"
#include "game/PlayerInfo.h"
#include "support/EnemyGroupRoles.h"
#include <gtest/gtest.h>

namespace {

class EnemyGroupLimitedTest : public EnemyGroupRoles {};

}

TEST_F(EnemyGroupLimitedTest, TwoOfFiveAtATimeOnServerAndClientAlikeAndNoBonus)
{
    auto player = addPlayer(100, 0);
    auto group = addGroup<EnemyGroupLimited>();
    // The cap is set before toClient, so the client's group holds it before any member arrives.
    group.first->rpc_local_setMaxActive(2);
    toClient();
    auto members = addMembers(group, 5);
    auto agree = [&](const char* when) {
        EXPECT_EQ(idsIn(group.first), idsIn(group.second)) << when;
        EXPECT_EQ(idsIn(group.first->reserve.get()), idsIn(group.second->reserve.get())) << when;
        for (auto& member : members)
            EXPECT_EQ(member.first->bInvulnerable, member.second->bInvulnerable) << when;
    };
    agree("waiting");
    frame(0.1);
    agree("first frame");
    // Only the first two members added are released by the first frame; the other three stay
    // invulnerable in the reserve.
    EXPECT_EQ(idsIn(group.first), (std::vector<int>{members[0].first->objectUID, members[1].first->objectUID}));
    EXPECT_FALSE(members[0].second->bInvulnerable);
    EXPECT_TRUE(members[2].second->bInvulnerable);

    // The dead member still holds its place until the group's walk deletes
    // it; the next one joins on the tick after.
    int score = player.first->score.get();
    members[0].first->rpc_local_destroy(nullptr);
    frame(0.1);
    agree("after the kill");
    EXPECT_EQ(idsIn(group.first).size(), 1u);
    frames(2, 0.1);
    agree("refilled");
    EXPECT_EQ(idsIn(group.first), (std::vector<int>{members[1].first->objectUID, members[2].first->objectUID}));
    for (int i = 1; i < 5; ++i) {
        // The cap must still hold before every further kill, with three frames after each kill to
        // delete and refill.
        EXPECT_LE(idsIn(group.first).size(), 2u);
        members[i].first->rpc_local_destroy(nullptr);
        frames(3, 0.1);
        agree("later kills");
    }
    EXPECT_TRUE(idsIn(serverLayer).empty());
    EXPECT_TRUE(idsIn(clientLayer).empty());
    EXPECT_EQ(player.first->score.get(), score) << "five killed in order pay no group bonus here";
}
