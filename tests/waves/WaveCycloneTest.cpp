/*
 * Checks the cyclone, descending-barrier and descending-fence-pair waves in a session with a
 * server and a client. For each case, the wave class, variant, title, zoom and enemy census must
 * match on both roles. Further tests examine shell contents, the timing of the cyclone's streams,
 * track geometry, the layout and motion of barrier rows and fenced rows, the fallback for an
 * unknown variant, and a hit on a member of a row already removed. Helpers gather objects from a
 * role's object map in id order and walk group members through sibling links. Server-side changes
 * run inside onServer, followed by frame() before the client is examined.
 */
#include "enemies/Barrier1.h"
#include "enemies/Barrier2.h"
#include "enemies/Barrier3.h"
#include "enemies/Chick.h"
#include "enemies/EggShell.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/Fence.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "engine/NetRole.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "support/WaveCensus.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/Wave.h"
#include "waves/WaveCyclone.h"
#include "waves/WaveDescendingBarriers.h"
#include "waves/WaveDescendingFencePairs.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <typeinfo>
#include <vector>

namespace {

// Campaign indices of the waves under test; each pair is variant 0 and variant 1 of one class, as
// the cases below show.
constexpr int CYCLONE = 57;
constexpr int CYCLONE_MIRRORED = 103;
constexpr int BARRIERS = 24;
constexpr int BARRIERS_IN_SHELLS = 101;
constexpr int FENCE_PAIRS = 15;
constexpr int FENCE_TRIPLES = 104;

// One wave's expected build, compared with what the wave actually creates.
struct Case {
    int wave;
    const char* className;
    int variant;
    int title;
    bool bCleanSweep;
    // The expected zoom; only the fence triples use 1.5.
    float zoom;
    WaveCensus census;
};

// By campaign index (one less than the wave's number): vorlens (gunners
// included), chicks, shells, anchors, limited, timed and plain groups,
// tracks, bubbles, barriers, fences. The mirrored cyclone's shells hold 24
// chicks, 24 Vorlens and 32 gunners.
const Case CASES[] = {
    {CYCLONE, "WaveCyclone", 0, textid::WAVECYCLONE, false, 1.0f, {0, 0, 80, 0, 0, 8, 0, 8}},
    {CYCLONE_MIRRORED, "WaveCyclone", 1, textid::WAVECYCLONE, false, 1.0f, {56, 24, 80, 0, 0, 8, 0, 8}},
    {BARRIERS, "WaveDescendingBarriers", 0, textid::WAVEDESCENDINGBARRIERS, true, 1.0f, {8, 0, 0, 0, 0, 1, 8, 0, 0, 56}},
    {BARRIERS_IN_SHELLS, "WaveDescendingBarriers", 1, textid::WAVEDESCENDINGBARRIERS, true, 1.0f,
     {8, 0, 8, 0, 0, 1, 8, 0, 0, 56}},
    {FENCE_PAIRS, "WaveDescendingFencePairs", 0, textid::WAVEDESCENDINGFENCEPAIRS, true, 1.0f,
     {40, 0, 0, 0, 0, 1, 20, 0, 0, 0, 20}},
    {FENCE_TRIPLES, "WaveDescendingFencePairs", 1, textid::WAVEDESCENDINGFENCEPAIRS, true, 1.5f,
     {60, 0, 0, 0, 0, 1, 20, 0, 0, 0, 40}},
};

// Each helper takes a role, so the same check can run on the server and on the client.
class WaveCycloneTest : public WaveSessionFixture {
protected:
    // Objects of that kind on the machine, oldest first.
    template <class T> static std::vector<T*> made(const NetRole& role, bool bExact = false)
    {
        // Keying by id makes the list come out in ascending id order. With bExact set, objects
        // whose dynamic type is not T itself are dropped.
        std::map<int, T*> byId;
        for (const auto& [id, object] : role.objectMap) {
            auto* found = dynamic_cast<T*>(object);
            if (found && (!bExact || typeid(*object) == typeid(T)))
                byId[id] = found;
        }
        std::vector<T*> list;
        for (const auto& [id, found] : byId)
            list.push_back(found);
        return list;
    }
    // The row's members in the order they joined.
    static std::vector<Enemy*> membersOf(EnemyGroup* row)
    {
        std::vector<Enemy*> members;
        // Every child is cast to Enemy without a check, so a row's children are taken to be
        // enemies.
        for (BasicLink* node = row->firstChild; node; node = node->nextSibling)
            members.push_back(static_cast<Enemy*>(node));
        return members;
    }
    // 1 to 3 for the barrier kinds, 0 for anything else.
    static int barrierKind(Enemy* enemy)
    {
        // The casts are tested from 3 down to 1, so an object matching more than one gets the
        // highest number.
        return dynamic_cast<Barrier3*>(enemy) ? 3 : dynamic_cast<Barrier2*>(enemy) ? 2 : dynamic_cast<Barrier1*>(enemy) ? 1 : 0;
    }
    static MotionBezier* fallOf(Enemy* enemy)
    {
        // Returns the first Bezier motion among the sequencer's children, or null when there is
        // none.
        for (BasicLink* node = enemy->getMotionSequencer()->firstChild; node; node = node->nextSibling)
            if (auto* fall = dynamic_cast<MotionBezier*>(node))
                return fall;
        return nullptr;
    }
    float halfWidth() const
    {
        FloatRect field = seen->getPlayfieldRect();
        // For example, a field from -400 to 400 gives 400.
        return 0.5f * (field.x1 - field.x0);
    }
};

}

TEST_F(WaveCycloneTest, EachWaveBuildsItsCensusAlikeOnServerAndClient)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className + std::string(" ") + std::to_string(c.variant));
        ASSERT_STREQ(GameController::waveClassName(c.wave), c.className);
        ASSERT_EQ(GameController::waveVariant(c.wave), c.variant);
        startWave(c.wave);
        ASSERT_NE(seen->currentWave, nullptr);
        EXPECT_EQ(seen->currentWave->titleText, c.title);
        EXPECT_EQ(seen->currentWave->bCleanSweep, c.bCleanSweep);
        EXPECT_EQ(seen->currentWave->zoom, c.zoom);
        EXPECT_EQ(seen->currentWave->music, Wave::MUSIC_NONE);
        EXPECT_EQ(seen->currentWave->scrollAngle, Wave::DEFAULT_SCROLL_ANGLE);
        // The server and client censuses must match each other before either is compared with the
        // case.
        WaveCensus census = WaveCensus::of(*server);
        EXPECT_EQ(census, WaveCensus::of(*client)) << census.describe() << " against " << WaveCensus::of(*client).describe();
        EXPECT_EQ(census, c.census) << census.describe();
        // The wave is finished on the server and one frame is run before the next case starts its
        // own wave.
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

// Of every stream's ten shells, by their place in it: three chicks, three
// Vorlens, four gunners; the first cyclone's shells are empty.
TEST_F(WaveCycloneTest, TheMirroredCycloneFillsEachStreamsShellsByTheirPlace)
{
    for (int wave : {CYCLONE, CYCLONE_MIRRORED}) {
        SCOPED_TRACE(wave);
        startWave(wave);
        for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
            std::map<QelBase*, int> placeInStream;
            int counts[4] = {};
            for (EggShell* shell : made<EggShell>(*role)) {
                // j counts shells within each stream (the shell's group) in id order, so it runs
                // from 0 to 9 within a stream.
                int j = placeInStream[shell->group.get()]++;
                auto* held = static_cast<QelBase*>(shell->contents.get());
                // Gunners are tested first, so an object that matches both casts counts as a
                // gunner. Contents of an unknown kind give -1 and are tallied with the empty
                // shells.
                int kind = !held ? 0 : dynamic_cast<VorlenGunner*>(held) ? 3 : dynamic_cast<Vorlen*>(held) ? 2
                                                                         : dynamic_cast<Chick*>(held) ? 1 : -1;
                // Places 0 to 2 expect a chick, 3 to 5 a Vorlen and 6 onward a gunner; in the
                // first cyclone every shell is empty.
                int expected = wave == CYCLONE ? 0 : j < 3 ? 1 : j < 6 ? 2 : 3;
                EXPECT_EQ(kind, expected) << "shell " << j;
                ++counts[kind < 0 ? 0 : kind];
            }
            EXPECT_EQ(placeInStream.size(), 8u);
            std::vector<int> held(counts + 1, counts + 4);
            // Over 8 streams this makes 8*3 = 24 chicks, 24 Vorlens and 8*4 = 32 gunners.
            EXPECT_EQ(held, wave == CYCLONE ? (std::vector<int>{0, 0, 0}) : (std::vector<int>{24, 24, 32}));
        }
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

// Counted from the frame that builds the wave.
TEST_F(WaveCycloneTest, TheLastStreamStartsFiveAndAQuarterSecondsAfterTheFirst)
{
    // The wave is set and its start state entered directly, so the timing counts from the frame
    // that builds it.
    onServer([&] {
        gc->rpc_local_setWave(CYCLONE);
        gc->gotoState(GameController::STATE_WAVE_START, 0.0);
    });
    // Waits up to ten seconds for the eight timed streams to exist.
    ASSERT_TRUE(runUntil([&] { return made<EnemyGroupTimed>(*server).size() == 8; }, 64 * 10));
    std::vector<EnemyGroupTimed*> streams = made<EnemyGroupTimed>(*server);
    std::vector<double> firstOut(streams.size(), -1.0);
    // For seven seconds, each stream's first frame with a child is recorded; -1 marks a stream
    // that has let nothing out yet.
    for (int f = 0; f < 64 * 7; ++f) {
        for (size_t g = 0; g < streams.size(); ++g)
            if (firstOut[g] < 0.0 && streams[g]->firstChild)
                firstOut[g] = f * FRAME;
        frame();
    }
    // Stream g is expected at 0.75*g s, within one and a half frames; g = 7 gives 5.25 s.
    for (size_t g = 0; g < streams.size(); ++g)
        EXPECT_NEAR(firstOut[g], 0.75 * g, 1.5 * FRAME) << g;
    EXPECT_NEAR(firstOut[7], 5.25, 1.5 * FRAME);
}

TEST(WaveCycloneLoops, NestFromTheSideAndMirrorInTheSecondVariant)
{
    // trackPoint is given half width 400 and half height 300; the last argument is the mirroring
    // sign, +1 or -1.
    const float hw = 400.0f;
    const float hh = 300.0f;
    WaveCyclone::TrackPoint outer = WaveCyclone::trackPoint(0, 0, hw, hh, 1.0f);
    // Index 0, 0 starts at the left edge, 1.15 half heights up (345), with a tangent pointing
    // straight down.
    EXPECT_EQ(outer.point, (Vector3{-hw, 1.15f * hh, 0.0f}));
    EXPECT_EQ(outer.tangent, (Vector3{0.0f, -400.0f, 0.0f}));
    WaveCyclone::TrackPoint top = WaveCyclone::trackPoint(7, 2, hw, hh, -1.0f);
    EXPECT_EQ(top.point, (Vector3{0.0f, hh, 0.0f}));
    EXPECT_EQ(top.tangent, (Vector3{-200.0f, 0.0f, 0.0f}));
    // With 3 as the first argument, second arguments 3 and 1 give the same point.
    EXPECT_EQ(WaveCyclone::trackPoint(3, 3, hw, hh, -1.0f).point, WaveCyclone::trackPoint(3, 1, hw, hh, -1.0f).point);
    // Here the tangent's y is 400 - 300*3/7, about 271.43.
    EXPECT_EQ(WaveCyclone::trackPoint(3, 4, hw, hh, 1.0f).tangent.y, 400.0f - 300.0f * 3.0f / 7.0f);
}

// The guard stands in slots 1 to 6; Barrier1 next to it, Barrier2 two away,
// Barrier3 farther.
TEST_F(WaveCycloneTest, EveryBarrierRowHasOneGuardedGapAndItsWeakestBlocksBesideIt)
{
    for (int wave : {BARRIERS, BARRIERS_IN_SHELLS}) {
        SCOPED_TRACE(wave);
        startWave(wave);
        std::vector<EnemyGroup*> rows = made<EnemyGroup>(*server, true);
        ASSERT_EQ(rows.size(), 8u);
        for (EnemyGroup* row : rows) {
            std::vector<Enemy*> slots = membersOf(row);
            ASSERT_EQ(slots.size(), 8u);
            int gap = -1;
            // The gap is the last non-barrier slot, and the range check keeps it off both ends.
            for (int i = 0; i < 8; ++i)
                if (!dynamic_cast<Barrier*>(slots[i]))
                    gap = i;
            ASSERT_GE(gap, 1);
            ASSERT_LE(gap, 6);
            EXPECT_TRUE(wave == BARRIERS ? dynamic_cast<Vorlen*>(slots[gap]) != nullptr
                                         : dynamic_cast<EggShell*>(slots[gap]) != nullptr);
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(barrierKind(slots[i]), std::min(std::abs(i - gap), 3)) << "slot " << i << ", gap " << gap;
        }
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

// A released row lies across the field, left to right, waving no more than
// 25 units about its line, and slides down.
TEST_F(WaveCycloneTest, ABarrierRowCrossesTheFieldAndSlidesDown)
{
    startWave(BARRIERS);
    // Takes the client's first row by id and samples its y before two seconds of frames.
    EnemyGroup* row = made<EnemyGroup>(*client, true).front();
    float startY = row->position.y;
    for (int f = 0; f < 64 * 2; ++f)
        frame();
    EXPECT_LT(row->position.y, startY - 50.0f);
    std::vector<Enemy*> slots = membersOf(row);
    ASSERT_EQ(slots.size(), 8u);
    float hw = halfWidth();
    for (int i = 0; i < 8; ++i) {
        // Eight evenly spaced columns sit 50 units inside each edge. With a half width of 400,
        // slot 0 is at -350 and slot 7 at 350, 100 apart.
        EXPECT_NEAR(slots[i]->position.x, (50.0f - hw) + (hw - 50.0f) * 2.0f * i / 7.0f, 0.5f) << i;
        // Allows 0.5 of slack beyond the 25-unit wave.
        EXPECT_LE(std::fabs(slots[i]->position.y - row->position.y), 25.5f) << i;
    }
}

// Neighbours stand at least 0.4 half widths apart; each falls to the next
// one's column and the last to the first one's; a fence joins each pair of
// neighbours.
TEST_F(WaveCycloneTest, FencedNeighboursFallIntoEachOthersColumns)
{
    for (int wave : {FENCE_PAIRS, FENCE_TRIPLES}) {
        SCOPED_TRACE(wave);
        startWave(wave);
        // Members per row: the fence triples use variant 1, the pairs variant 0.
        int n = WaveDescendingFencePairs::membersPerRow(wave == FENCE_TRIPLES ? 1 : 0);
        float hw = halfWidth();
        for (EnemyGroup* row : made<EnemyGroup>(*client, true)) {
            std::vector<Vorlen*> falling;
            std::vector<Fence*> fences;
            // Vorlens and fences are separated in member order, and any other member is ignored.
            for (Enemy* member : membersOf(row)) {
                if (auto* vorlen = dynamic_cast<Vorlen*>(member))
                    falling.push_back(vorlen);
                else if (auto* fence = dynamic_cast<Fence*>(member))
                    fences.push_back(fence);
            }
            ASSERT_EQ(static_cast<int>(falling.size()), n);
            ASSERT_EQ(static_cast<int>(fences.size()), n - 1);
            for (int m = 0; m < n; ++m) {
                EXPECT_EQ(dynamic_cast<VorlenGunner*>(falling[m]) != nullptr, wave == FENCE_TRIPLES);
                MotionBezier* fall = fallOf(falling[m]);
                ASSERT_NE(fall, nullptr);
                // (m + 1) % n wraps the last member to the first, so the falls form a cycle of
                // columns.
                MotionBezier* next = fallOf(falling[(m + 1) % n]);
                ASSERT_NE(next, nullptr);
                EXPECT_NEAR(fall->path.evaluateFraction(1.0f).x, next->path.evaluateFraction(0.0f).x, 1e-3f);
                // The fall is not timed as a fraction per second, and its speed lies in [50, 200).
                EXPECT_FALSE(fall->bFractionPerSecond);
                EXPECT_GE(fall->speed, 50.0f);
                EXPECT_LT(fall->speed, 200.0f);
                if (m > 0) {
                    // Neighbours' start columns differ by at least 0.4 half widths (160 for a half
                    // width of 400), with 0.001 of slack.
                    float apart = fall->path.evaluateFraction(0.0f).x - fallOf(falling[m - 1])->path.evaluateFraction(0.0f).x;
                    EXPECT_GE(std::fabs(apart), 0.4f * hw - 1e-3f);
                    // Fence m-1 runs from member m-1 to member m.
                    EXPECT_EQ(fences[m - 1]->endpointA.get(), falling[m - 1]);
                    EXPECT_EQ(fences[m - 1]->endpointB.get(), falling[m]);
                }
            }
        }
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

// A variant these classes do not know builds the first variant's formation.
TEST_F(WaveCycloneTest, AnUnknownVariantBuildsTheFirstFormation)
{
    // Starts from the fence triples, then rebuilds the same wave object with variant 5.
    startWave(FENCE_TRIPLES);
    onServer([&] {
        gc->currentWave->rpc_local_finish();
        gc->currentWave->rpc_local_setVariant(5);
        gc->currentWave->rpc_local_createWave();
    });
    frame();
    EXPECT_EQ(seen->currentWave->variant, 5);
    WaveCensus census = WaveCensus::of(*client);
    EXPECT_EQ(census, WaveCensus::of(*server));
    // 40 Vorlens and 20 fences is the census of the fence pairs' variant 0.
    EXPECT_EQ(census.vorlens, 40);
    EXPECT_EQ(census.fences, 20);
}

TEST_F(WaveCycloneTest, HittingEveryEnemyInPlayEndsEachWave)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className + std::string(" ") + std::to_string(c.variant));
        startWave(c.wave);
        soakUntilTheWaveEnds(c.wave);
    }
}

// A row that leaves takes its members out of both roles a frame before it
// is deleted; a hit in that frame finds nothing to destroy, and the client
// stays in the game.
TEST_F(WaveCycloneTest, AMemberOfARowThatLeftTakesNoMoreHits)
{
    startWave(BARRIERS);
    // The guard is the row's one member that is not a barrier.
    EnemyGroup* row = made<EnemyGroup>(*server, true).front();
    Enemy* guard = nullptr;
    for (Enemy* member : membersOf(row))
        if (!dynamic_cast<Barrier*>(member))
            guard = member;
    ASSERT_NE(guard, nullptr);
    // Removing the row on the server and running one frame takes its members out of both roles.
    // The row is not yet deleted, so the guard pointer is still read below.
    onServer([&] { row->remove(); });
    frame();
    ASSERT_FALSE(guard->isValidUID()) << "the row is out of the role, not yet deleted";
    int dealt = -1;
    // A lethal hit from no source on the removed guard must deal 0.
    onServer([&] { dealt = guard->damage(nullptr, 10000, 0, guard->position.x, guard->position.y, 0.0f, nullptr); });
    EXPECT_EQ(dealt, 0);
    // After four more frames, the client must still be playing in the same wave.
    for (int i = 0; i < 4; ++i)
        frame();
    EXPECT_EQ(manager->state, ContextNetManager::STATE_PLAY);
    EXPECT_EQ(seen->wave, BARRIERS);
}
