/*
 * Tests the splitting group. When a member dies, the server's next tick adds spawns of the class
 * its split entry names, and each spawn flies out on a Bezier path toward a target drawn from
 * Enemy::rand15. The fixture rewrites the static split table so six registered test kinds stand in
 * for game classes, and hooks the third kind's spawn set-up to log colours. It also makes the
 * random draws alternate between two fixed values. TearDown restores the table, the hook and the
 * generator, because all three are statics shared with every other test.
 */
#include "enemies/groups/EnemyGroupSplitting.h"
#include "enemies/Astronaut.h"
#include "enemies/Chick.h"
#include "enemies/Vorlen.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "game/BezierSegment.h"
#include "game/GameClassIds.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionWander.h"
#include "support/EnemyGroupRoles.h"
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// Six kinds of test enemy, each splitting into the next.
template <int N> class Splitter : public Grunt {
public:
    // Returning its own record gives each Splitter<N> a distinct class, so the split table can
    // tell the kinds apart although all are Grunts.
    const RuntimeClassRecord* getClass() const override { return &classRecord; }
    static const RuntimeClassRecord classRecord;
};

// SetUp reads entry i + 1 for split i, so the split table must have fewer entries than this array
// has names.
constexpr const char* KIND_NAMES[] = {"_7e572110", "_7e572111", "_7e572112", "_7e572113", "_7e572114", "_7e572115"};

class EnemyGroupSplittingTest : public EnemyGroupRoles {
protected:
    void SetUp() override
    {
        EnemyGroupRoles::SetUp();
        // The game's splits, with the kinds of the test in place of the game's.
        EnemyGroupSplitting::splits = EnemyGroupSplitting::GAME_SPLITS;
        // Each entry keeps the game's counts, modes and angles and swaps only the class names, so
        // kind i dies into kind i + 1.
        for (size_t i = 0; i < EnemyGroupSplitting::splits.size(); ++i) {
            EnemyGroupSplitting::splits[i].memberClass = KIND_NAMES[i];
            EnemyGroupSplitting::splits[i].spawnClass = KIND_NAMES[i + 1];
        }
        // Only spawns of the third kind get this hook, which logs the colour and constructs the
        // spawn. The main test makes four of them, so the log ends as 0 1 2 3.
        EnemyGroupSplitting::setSpawnSetUp(KIND_NAMES[2], [this](Enemy& spawn, int colour) {
            colours.push_back(colour);
            spawn.rpc_local_construct();
        });
        // Targets at u1 = 0.25 and u2 = 0.75.
        Enemy::rand15 = [this] { return draws++ % 2 == 0 ? 8192 : 24576; };
    }
    void TearDown() override
    {
        // The split table, the spawn hook and the random source are statics, so each is put back
        // before the base tear-down runs.
        EnemyGroupSplitting::splits = EnemyGroupSplitting::GAME_SPLITS;
        EnemyGroupSplitting::setSpawnSetUp(KIND_NAMES[2], nullptr);
        Enemy::rand15 = [] { return qelRand(); };
        EnemyGroupRoles::TearDown();
    }
    // A splitting group on both machines, set up, with a member of the first
    // test kind handed to it.
    std::pair<Splitter<0>*, Splitter<0>*> startGroup()
    {
        auto groups = addGroup<EnemyGroupSplitting>();
        group = groups.first;
        clientGroup = groups.second;
        group->rpc_local_construct();
        auto first = loose<Splitter<0>>();
        first.first->rpc_local_construct();
        // The first member goes in through addMember, so it waits in the reserve, invulnerable,
        // until the server's next tick releases it.
        group->rpc_local_addMember(first.first);
        return first;
    }
    // The server's pass alone: spawned enemies are not followed on a client.
    void serverFrame()
    {
        time += 0.1;
        use(*server);
        serverLayer->tick(time, 0.1);
        // Clearing the server's outgoing data keeps the client from seeing the spawns, which these
        // tests check on the server alone.
        server->outgoingPacket.clear();
    }
    std::vector<Enemy*> membersOf(const RuntimeClassRecord& kind) const
    {
        std::vector<Enemy*> found;
        // Removed nodes stay in the child list until the group's walk deletes them, so they are
        // skipped. The match is on the exact class record, so derived classes do not count.
        for (BasicLink* node = group->firstChild; node; node = node->nextSibling)
            if (!node->bRemoved && static_cast<Enemy*>(node)->getClass() == &kind)
                found.push_back(static_cast<Enemy*>(node));
        return found;
    }
    // The construct calls, the base enemy's and the class's own, that the last
    // delivery ran on the object.
    std::vector<uint32_t> constructCallsOn(int id, uint32_t ownCall) const
    {
        std::vector<uint32_t> calls;
        // Keeping only the class's own construct id and the base enemy's lets a test require
        // exactly one call, the class's own.
        for (const DeliveredCall& call : delivered)
            if (call.targetId == id && (call.kind->id == ownCall || call.kind->id == gameclassid::ENEMY_CONSTRUCT))
                calls.push_back(call.kind->id);
        return calls;
    }
    std::vector<Grunt*> membersOfKind(int kind) const
    {
        std::vector<Grunt*> found;
        for (BasicLink* node = group->firstChild; node; node = node->nextSibling)
            if (!node->bRemoved && static_cast<Grunt*>(node)->getClass()->getName() == KIND_NAMES[kind])
                found.push_back(static_cast<Grunt*>(node));
        return found;
    }

    // Server and client copies of the group, set by startGroup; they stay null until it runs.
    EnemyGroupSplitting* group = nullptr;
    EnemyGroupSplitting* clientGroup = nullptr;
    std::vector<int> colours;
    // Counts every rand15 call in a test, so an extra draw anywhere shifts which value the later
    // calls get.
    int draws = 0;
};

}

// Each specialisation registers under its own name, with Grunt as its base class.
template <> const RuntimeClassRecord Splitter<0>::classRecord = registeredClass<Splitter<0>, Grunt>(KIND_NAMES[0]);
template <> const RuntimeClassRecord Splitter<1>::classRecord = registeredClass<Splitter<1>, Grunt>(KIND_NAMES[1]);
template <> const RuntimeClassRecord Splitter<2>::classRecord = registeredClass<Splitter<2>, Grunt>(KIND_NAMES[2]);
template <> const RuntimeClassRecord Splitter<3>::classRecord = registeredClass<Splitter<3>, Grunt>(KIND_NAMES[3]);
template <> const RuntimeClassRecord Splitter<4>::classRecord = registeredClass<Splitter<4>, Grunt>(KIND_NAMES[4]);
template <> const RuntimeClassRecord Splitter<5>::classRecord = registeredClass<Splitter<5>, Grunt>(KIND_NAMES[5]);

// Two of each of the three larger kinds, four of each of the two smaller.
TEST_F(EnemyGroupSplittingTest, OneBecomesTwoFourEightThirtyTwoAndOneHundredTwentyEightFlyingOutOnTheirAngles)
{
    constexpr float PI = std::numbers::pi_v<float>;
    auto first = startGroup();
    EXPECT_TRUE(first.first->bInvulnerable) << "waiting in the reserve";
    serverFrame();
    // One server tick releases the first member from the reserve.
    ASSERT_EQ(membersOfKind(0).size(), 1u);
    EXPECT_FALSE(first.first->bInvulnerable);
    // Every spawn of this member starts from this point. The target checked below is derived from
    // it and the fixed draws.
    first.first->setPosition(100.0f, 50.0f, 0.0f);

    struct Level {
        size_t count;
        int headingMode;
        int repeatMode;
        float tangent;
        float firstAngle;
        float angleStep;
        bool bWanders;
    };
    // One row per dying kind: the total of the next kind once every dying member has split, and
    // the sequencer modes and flight path of each spawn. Example: at kind 3, eight members split
    // four ways into 32, the first four launching at 0, π/2, π and 3π/2 with tangent length 400.
    const Level levels[] = {
        {2, MotionSequencer::HEADING_TRAVEL_SPRITE_UP, 0, 800.0f, 0.0f, PI, false},
        {4, 2, 2, 800.0f, 0.0f, PI, true},
        {8, 2, 2, 800.0f, 0.0f, PI, true},
        {32, 1, 2, 400.0f, 0.0f, PI / 2, true},
        {128, 1, 2, 200.0f, PI / 4, PI / 2, true},
    };
    const Vector3 target{160.0f, -52.5f, 0.0f};
    for (int kind = 0; kind < 5; ++kind) {
        const Level& level = levels[kind];
        // Collected before the kills, since destroyed members are only marked and keep their place
        // in the list.
        std::vector<Grunt*> dying = membersOfKind(kind);
        Vector3 from = dying.front()->position;
        for (Grunt* member : dying)
            member->rpc_local_destroy(nullptr);
        // The destroy calls alone add nothing; spawns appear in the server's next tick.
        EXPECT_TRUE(membersOfKind(kind + 1).empty()) << "new members wait for the next tick";
        serverFrame();
        std::vector<Grunt*> born = membersOfKind(kind + 1);
        ASSERT_EQ(born.size(), level.count) << "kind " << kind + 1;
        // The first dead member's spawns come first, in launch order.
        for (size_t i = 0; i * dying.size() < level.count; ++i) {
            MotionSequencer* sequencer = born[i]->motionSequencer;
            EXPECT_EQ(sequencer->headingMode, level.headingMode) << kind;
            EXPECT_EQ(sequencer->repeatMode, level.repeatMode) << kind;
            auto* flight = dynamic_cast<MotionBezier*>(static_cast<QelBase*>(sequencer->firstChild));
            ASSERT_NE(flight, nullptr);
            // The first split does not wander and uses easing 2; every later one uses easing 0 and
            // has a wander motion after the flight.
            EXPECT_EQ(flight->easing, level.bWanders ? 0 : 2) << kind;
            EXPECT_EQ(dynamic_cast<MotionWander*>(static_cast<QelBase*>(flight->nextSibling)) != nullptr,
                      level.bWanders);
            const BezierSegment* path = flight->path.firstSegment();
            ASSERT_NE(path, nullptr);
            // Example at the last row: spawn 1 has angle π/4 + π/2 = 3π/4, so its start tangent is
            // 200 × (cos, sin), about (−141.42, 141.42).
            float angle = level.firstAngle + float(i) * level.angleStep;
            EXPECT_NEAR(path->start.x, from.x, 1e-3f);
            EXPECT_NEAR(path->start.y, from.y, 1e-3f);
            EXPECT_NEAR(path->startTangent.x, level.tangent * std::cos(angle), 1e-2f) << kind << " spawn " << i;
            EXPECT_NEAR(path->startTangent.y, level.tangent * std::sin(angle), 1e-2f) << kind << " spawn " << i;
            EXPECT_NEAR(path->end.x, target.x, 1e-3f);
            EXPECT_NEAR(path->end.y, target.y, 1e-3f);
            // At every level the path arrives along the line from its start to the target, with a
            // tangent of length 200.
            Vector3 arrival = (target - from).normalized() * 200.0f;
            EXPECT_NEAR(path->endTangent.x, arrival.x, 1e-2f);
            EXPECT_NEAR(path->endTangent.y, arrival.y, 1e-2f);
        }
    }
    // Colours come only from the hook on the third kind, one per spawn in launch order, and the
    // group's counter ends at four.
    EXPECT_EQ(colours, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(group->colourCounter, 4);

    // No split names the sixth kind here, so one death drops its count from 128 to 127.
    membersOfKind(5).front()->rpc_local_destroy(nullptr);
    serverFrame();
    EXPECT_EQ(membersOfKind(5).size(), 127u) << "the smallest kind does not split";
}

TEST_F(EnemyGroupSplittingTest, KindsNotListedSplitIntoNothing)
{
    // The game's table alone lists no entry a plain Grunt matches.
    EnemyGroupSplitting::splits = EnemyGroupSplitting::GAME_SPLITS;
    Grunt grunt;
    EXPECT_EQ(EnemyGroupSplitting::findSplit(grunt), nullptr);
    // Once this entry is appended, the plain Grunt and Splitter<3>, registered with Grunt as base,
    // both find a split.
    EnemyGroupSplitting::splits.push_back({"_7e572101", "_7e57ffff", 2, 1, 2, 200.0f, 0.0f, 1.0f, false, false});
    ASSERT_NE(EnemyGroupSplitting::findSplit(grunt), nullptr) << "any enemy class can split";
    Splitter<3> other;
    EXPECT_NE(EnemyGroupSplitting::findSplit(other), nullptr) << "a class derived from a listed one splits too";
}

// A split that names no class would drop the enemies it stands for.
TEST_F(EnemyGroupSplittingTest, AMistypedClassNameIsAFatalError)
{
    EnemyGroupSplitting::splits = EnemyGroupSplitting::GAME_SPLITS;
    EnemyGroupSplitting::splits.push_back({"BossSuperchik", "_7e572101", 2, 1, 2, 200.0f, 0.0f, 1.0f, false, false});
    Grunt grunt;
    // The lookup prints the unmatched name and ends the process with code 255, checked as a death
    // test.
    EXPECT_EXIT(EnemyGroupSplitting::findSplit(grunt), ::testing::ExitedWithCode(255), "BossSuperchik");
}

// Each member a split makes is told to the clients by its own class's
// construct call, not the base enemy's, and the client's group follows the
// server's, generation after generation.
TEST_F(EnemyGroupSplittingTest, SplitMembersArriveByTheirOwnClassesConstructCall)
{
    // A stand-in for the chick that splits into astronauts, then the game's
    // astronaut and Vorlen splits.
    EnemyGroupSplitting::splits = {EnemyGroupSplitting::GAME_SPLITS[2], EnemyGroupSplitting::GAME_SPLITS[3],
                                   EnemyGroupSplitting::GAME_SPLITS[4]};
    // Only the first entry's member class is swapped, so the first test kind splits into
    // astronauts and the later entries keep the game's classes.
    EnemyGroupSplitting::splits[0].memberClass = KIND_NAMES[0];
    auto first = startGroup();
    // A full frame lets the client receive the group and its released member before any split.
    frame(0.1);
    ASSERT_EQ(idsIn(clientGroup), idsIn(group));

    struct Generation {
        const RuntimeClassRecord& dying;
        const RuntimeClassRecord& born;
        uint32_t ownConstruct;
        size_t count;
    };
    // Each generation kills a single member of the dying class, so count is the yield of one
    // split: 2, then 4, then 4.
    const Generation generations[] = {
        {Splitter<0>::classRecord, Astronaut::classRecord, gameclassid::ASTRONAUT_CONSTRUCT, 2},
        {Astronaut::classRecord, Vorlen::classRecord, gameclassid::VORLEN_CONSTRUCT, 4},
        {Vorlen::classRecord, Chick::classRecord, gameclassid::CHICK_CONSTRUCT, 4},
    };
    for (const Generation& g : generations) {
        SCOPED_TRACE(g.born.getName());
        std::vector<Enemy*> dying = membersOf(g.dying);
        ASSERT_FALSE(dying.empty());
        dying.front()->rpc_local_destroy(nullptr);
        frame(0.1);
        std::vector<Enemy*> born = membersOf(g.born);
        ASSERT_EQ(born.size(), g.count);
        for (Enemy* member : born) {
            // Exactly one construct call reached each new member, its class's own, with none from
            // the base enemy.
            EXPECT_EQ(constructCallsOn(member->objectUID, g.ownConstruct), std::vector<uint32_t>{g.ownConstruct});
            QelBase* twin = client->findObject(member->objectUID);
            ASSERT_NE(twin, nullptr);
            EXPECT_EQ(twin->getClass(), &g.born);
            // The client's twin hangs directly under the group rather than in its reserve, and is
            // vulnerable.
            EXPECT_EQ(twin->parent, clientGroup) << "released from the reserve on the client too";
            EXPECT_FALSE(static_cast<Enemy*>(twin)->bInvulnerable);
        }
        // Checked after every generation, so server and client hold the same members in the same
        // order.
        EXPECT_EQ(idsIn(clientGroup), idsIn(group));
    }
}

// A Vorlen split out of an astronaut wears the striped body at a random frame
// (the draw after its target's two) and watches the ship.
TEST_F(EnemyGroupSplittingTest, SplitVorlensWearStripesAtARandomFrameAndWatchTheShip)
{
    // Only the astronaut split is kept, with the first test kind as its member class, so one death
    // gives four Vorlens.
    EnemyGroupSplitting::splits = {EnemyGroupSplitting::GAME_SPLITS[3]};
    EnemyGroupSplitting::splits[0].memberClass = KIND_NAMES[0];
    auto first = startGroup();
    serverFrame();
    first.first->rpc_local_destroy(nullptr);
    // The first frame released the member; this one makes its spawns.
    serverFrame();
    std::vector<Vorlen*> born;
    for (BasicLink* node = group->firstChild; node; node = node->nextSibling)
        if (auto* vorlen = dynamic_cast<Vorlen*>(static_cast<QelBase*>(node)); vorlen && !node->bRemoved)
            born.push_back(vorlen);
    ASSERT_EQ(born.size(), 4u);
    // Draws alternate 8192 and 24576: the frames are 8192 % 48 and 24576 % 48.
    const int frames[] = {32, 0, 32, 0};
    for (size_t i = 0; i < born.size(); ++i) {
        EXPECT_EQ(born[i]->skinStyle, Vorlen::STYLE_STRIPES);
        EXPECT_EQ(born[i]->skinFrame, frames[i]) << i;
        EXPECT_EQ(born[i]->lookMode, Vorlen::LOOK_AT_SHIP);
    }
}
