#include "enemies/Barrier1.h"
#include "enemies/Barrier6.h"
#include "enemies/Fence.h"
#include "game/ClientRole.h"
#include "game/GameController.h"
#include "game/ServerRole.h"
#include "support/WaveCensus.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/Wave.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Case {
    int wave;
    const char* className;
    int variant;
    int title;
    bool bCleanSweep;
    WaveCensus census;
};

// The classic formations by campaign index (one less than the wave's
// number): vorlens (gunners included), chicks, shells, anchors, limited,
// timed and plain groups, tracks. The circular block of 8 x 6 has 24 Vorlens
// inside and the 24 chicks of its edge.
const Case CASES[] = {
    {80, "WaveClassicAttack", 0, textid::WAVECLASSICATTACK2, false, {64, 32, 0, 9, 32, 0, 0, 0}},
    {20, "WaveClassicCircular", 0, textid::WAVECLASSICCIRCULAR, false, {24, 24, 0, 1, 0, 1, 0, 0}},
    {25, "WaveClassicComb", 0, textid::WAVECLASSICCOMB, false, {0, 56, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 8}},
    {50, "WaveClassicInterleaved", 0, textid::WAVECLASSICINTERLEAVED, true, {48, 0, 0, 0, 0, 0, 0, 3}},
    {110, "WaveClassicInterleaved", 1, textid::WAVECLASSICINTERLEAVED, true, {24, 0, 0, 0, 0, 0, 0, 3, 0, 24}},
    {40, "WaveClassicSwoop", 0, textid::WAVECLASSICSWOOP, false, {40, 40, 0, 1, 8, 16, 16, 0}},
    {10, "WaveClassicWobble", 0, textid::WAVECLASSICWOBBLE, false, {32, 0, 0, 32, 0, 1, 0, 0}},
    {42, "WaveFenceBarrier", 0, textid::WAVEFENCEBARRIER, true, {12, 13, 4, 0, 1, 0, 30, 0, 0, 1, 25}},
    {53, "WaveFenceGrid", 0, textid::WAVEFENCEGRID, true, {29, 0, 0, 0, 0, 1, 10, 0, 0, 0, 43}},
    {85, "WaveFenceGrid", 1, textid::WAVEFENCEGRID, true, {44, 0, 0, 0, 0, 1, 10, 0, 0, 0, 55}},
    {56, "WaveBubbleBath", 0, textid::WAVEBUBBLEBATH, false,
     {8, 40, 0, 0, 0, 0, 18, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {11, "WaveBarrierIntroduction", 0, textid::WAVEBARRIERINTRODUCTION, true, {1, 0, 0, 0, 0, 3, 0, 0, 0, 27}},
    {100, "WaveClassicWobble", 1, textid::WAVECLASSICWOBBLE, false, {32, 0, 0, 32, 0, 1, 0, 0, 32}},
};

class WaveClassicTest : public WaveSessionFixture {};

}

TEST_F(WaveClassicTest, EachWaveBuildsItsCensusAlikeOnServerAndClient)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className + std::string(" ") + std::to_string(c.variant));
        ASSERT_STREQ(GameController::waveClassName(c.wave), c.className);
        ASSERT_EQ(GameController::waveVariant(c.wave), c.variant);
        startWave(c.wave);
        ASSERT_NE(seen->currentWave, nullptr);
        EXPECT_EQ(seen->currentWave->titleText, c.title);
        EXPECT_EQ(seen->currentWave->bCleanSweep, c.bCleanSweep);
        WaveCensus made = censusAlikeOnBothMachines();
        EXPECT_EQ(made, c.census) << made.describe();
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

TEST_F(WaveClassicTest, TheAttackTitleWarnsOfSwoopingVorlens)
{
    startWave(80);
    EXPECT_EQ(seen->currentWave->headerText, textid::WAVECLASSICATTACK1);
    EXPECT_EQ(seen->currentWave->subtitleText, textid::WAVECLASSICATTACK3);
}

TEST_F(WaveClassicTest, HittingEveryEnemyInPlayEndsEachWave)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className + std::string(" ") + std::to_string(c.variant));
        startWave(c.wave);
        soakUntilTheWaveEnds(c.wave);
    }
}

// Three curved rows of 10, 9 and 8 barriers about (0, H); only the middle
// row, of an odd count, has one straight below the arcs' centre.
TEST_F(WaveClassicTest, TheBarrierRowsFanOutBelowTheArcsCentre)
{
    startWave(11);
    for (int i = 0; i < 64 * 6; ++i)
        frame();
    std::vector<Barrier1*> barriers;
    for (const auto& [id, object] : server->objectMap)
        if (auto* b = dynamic_cast<Barrier1*>(object); b && !b->bRemoved)
            barriers.push_back(b);
    ASSERT_EQ(barriers.size(), 27u);
    int below = 0;
    for (Barrier1* b : barriers)
        below += std::abs(b->position.x) < 1.0f;
    EXPECT_EQ(below, 1);
    EXPECT_EQ(gc->essentialCount, 1) << "only the Vorlen keeps the wave going";
}

// 25 enemies in five batches, each tied to the roaming barrier by a fence of
// its own; the barrier is the one enemy the wave does not wait for.
TEST_F(WaveClassicTest, EveryFencedEnemyIsTiedToTheBarrier)
{
    startWave(42);
    int fences = 0;
    for (const auto& [id, object] : server->objectMap)
        if (auto* fence = dynamic_cast<Fence*>(object))
            fences += dynamic_cast<Barrier6*>(fence->endpointB.get()) != nullptr;
    EXPECT_EQ(fences, 25);
}

// Nine rows of three and a last of two: two fences across each row, the last
// row's second one running down to the row before; the rows' vertical fences
// vary with the draws, alike on both machines.
TEST_F(WaveClassicTest, TheGridIsJoinedAcrossEveryRow)
{
    startWave(53);
    auto fences = [](const NetRole& role, int& withinRows) {
        int all = 0;
        withinRows = 0;
        for (const auto& [id, object] : role.objectMap)
            if (auto* fence = dynamic_cast<Fence*>(object)) {
                ++all;
                auto* a = static_cast<QelBase*>(fence->endpointA.get());
                auto* b = static_cast<QelBase*>(fence->endpointB.get());
                withinRows += a && b && a->parent == b->parent;
            }
        return all;
    };
    int serverWithin = 0;
    int clientWithin = 0;
    int all = fences(*server, serverWithin);
    EXPECT_EQ(serverWithin, 9 * 2 + 1);
    EXPECT_EQ(fences(*client, clientWithin), all);
    EXPECT_EQ(clientWithin, serverWithin);
    EXPECT_GE(all, serverWithin + 1) << "the last row's diagonal";
    EXPECT_LE(all, serverWithin + 1 + 9 * 3);
}
