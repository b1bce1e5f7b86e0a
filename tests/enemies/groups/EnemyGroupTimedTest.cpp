/*
 * Tests the timed group, which holds members in a reserve and releases them after a first delay,
 * then after pauses drawn between a minimum and a maximum through Enemy::rand15. The tests replace
 * rand15, and TearDown restores it. timedGroup sends the times to the client before any member is
 * added. shown checks that both machines agree on the shown members and the reserve, then returns
 * the server's count.
 */
#include "enemies/groups/EnemyGroupTimed.h"
#include "engine/Packet.h"
#include "engine/QelRandom.h"
#include "game/GameController.h"
#include "support/EnemyGroupRoles.h"
#include <gtest/gtest.h>

namespace {

class EnemyGroupTimedTest : public EnemyGroupRoles {
protected:
    void TearDown() override
    {
        Enemy::rand15 = [] { return qelRand(); };
        EnemyGroupRoles::TearDown();
    }
    std::pair<EnemyGroupTimed*, EnemyGroupTimed*> timedGroup(double firstDelay, double minimum, double maximum)
    {
        auto group = addGroup<EnemyGroupTimed>();
        group.first->rpc_local_setReleaseTimes(firstDelay, minimum, maximum);
        toClient();
        // Later calls in the test act on the server unless they switch machines.
        use(*server);
        return group;
    }
    // How many members the group shows on each machine, after checking that
    // both machines hold the same members in the same places.
    size_t shown(std::pair<EnemyGroupTimed*, EnemyGroupTimed*> group)
    {
        EXPECT_EQ(idsIn(group.first), idsIn(group.second));
        EXPECT_EQ(idsIn(group.first->reserve.get()), idsIn(group.second->reserve.get()));
        return idsIn(group.first).size();
    }
};

}

TEST_F(EnemyGroupTimedTest, MembersJoinOneByOneAfterTheFirstDelayAndRandomPauses)
{
    // Pauses of 0.5 + u x 1.0 with u = 0.5, then 0.25, then 0.75.
    std::vector<int> draws = {16384, 8192, 24576};
    size_t next = 0;
    // One index shared by all draws, cycling through the three values.
    Enemy::rand15 = [&] { return draws[next++ % draws.size()]; };
    auto group = timedGroup(1.0, 0.5, 1.5);
    auto members = addMembers(group, 4);
    for (auto& member : members)
        EXPECT_TRUE(member.second->bInvulnerable) << "a waiting member cannot be hit";

    std::vector<size_t> seen;
    for (int i = 0; i < 16; ++i) {
        frame(0.25);
        seen.push_back(shown(group));
        // The members shown count themselves; the reserve counts once while
        // it held a member at the start of the group's tick.
        EXPECT_EQ(onServer.controller->essentialCount, int(seen.back()) + 1) << i;
        // On the client the reserve stops counting in the frame the fourth member shows, while the
        // server still counts it in that frame.
        EXPECT_EQ(onClient.controller->essentialCount, int(seen.back()) + (seen.back() < 4 ? 1 : 0)) << i;
    }
    // Releases at 1.0 s, then 1.0 s, 0.75 s and 1.25 s later.
    const std::vector<size_t> expected = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 4};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(idsIn(group.first).front(), members[0].first->objectUID) << "in the order added";
    for (auto& member : members) {
        EXPECT_FALSE(member.first->bInvulnerable);
        EXPECT_FALSE(member.second->bInvulnerable);
    }
}

TEST_F(EnemyGroupTimedTest, NoPauseReleasesTheWholeReserveAndALateMemberJoinsOnTheNextTick)
{
    // With zero pauses, nothing holds members back once the first delay of 0.5 s has passed.
    auto group = timedGroup(0.5, 0.0, 0.0);
    addMembers(group, 3);
    frame(0.25);
    EXPECT_EQ(shown(group), 0u);
    frame(0.25);
    EXPECT_EQ(shown(group), 3u) << "all in the tick after the first delay ran out";
    frames(4, 0.25);
    // A member added after the reserve has emptied still goes through it and is released on the
    // next tick.
    addMembers(group, 1);
    frame(0.25);
    EXPECT_EQ(shown(group), 4u);
}

TEST_F(EnemyGroupTimedTest, TheGroupWaitsForItsReserveAndLeavesWhenAllAreGone)
{
    auto group = timedGroup(5.0, 1.0, 1.0);
    auto members = addMembers(group, 2);
    // Ten frames make 2.5 s, still short of the 5 s first delay.
    frames(10, 0.25);
    EXPECT_EQ(shown(group), 0u);
    // The reserve counts as one while its members wait, keeping the wave running.
    EXPECT_EQ(onServer.controller->essentialCount, 1) << "the waiting members keep the wave running";
    EXPECT_FALSE(group.first->bRemoved);
    // A further 5 s passes the first delay and the 1 s pauses, releasing both members before they
    // are destroyed.
    frames(20, 0.25);
    for (auto& member : members)
        member.first->rpc_local_destroy(nullptr);
    frames(3, 0.25);
    EXPECT_TRUE(idsIn(serverLayer).empty());
    EXPECT_TRUE(idsIn(clientLayer).empty());
}

TEST_F(EnemyGroupTimedTest, ACopyNamesTheReserveAndAForeignReferenceFailsThePacket)
{
    auto group = timedGroup(1.0, 1.0, 1.0);
    copyToClient(group.first, group.second);
    EXPECT_EQ(group.second->reserve.get()->objectUID, group.first->reserve.get()->objectUID);

    // The group's state naming another object where its reserve belongs.
    Packet packet(Packet::PACKET_NETWORK, -1);
    // Enemy::netCopy writes only the base part of the state, and doPointer2 puts the group itself
    // where the reserve pointer would be read.
    group.first->Enemy::netCopy(&packet);
    QelBase* stranger = group.first;
    packet.doPointer2(stranger);
    packet.rewindToRead();
    use(*client);
    QelBase* reserve = group.second->reserve.get();
    // The client rejects a pointer that is not its own reserve, flags the packet and keeps the
    // reserve it had.
    group.second->netCopy(&packet);
    EXPECT_TRUE(packet.hasError());
    EXPECT_EQ(group.second->reserve.get(), reserve);
}
