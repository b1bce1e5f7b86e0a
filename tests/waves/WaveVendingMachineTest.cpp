/*
 * Checks the vending-machine wave at both campaign places: index 17, with Vorlens as the goods,
 * and index 115, with egg-shell coins that each hold a Vorlen gunner. The first test compares what
 * server and client build. It then checks every good's skin, look and two rack-framed track legs,
 * and the sixteen blocks' hit points by planet. Later tests let the rack come in, check that goods
 * and blocks sit in their slots and that goods above a destroyed one slide down, then shoot
 * everything to end each variant. Slot positions are worked out in rack space with columnX and
 * mapped to world space through the rack anchor.
 */
#include "enemies/Barrier4.h"
#include "enemies/EggShell.h"
#include "enemies/EggShellCoin.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "game/GameController.h"
#include "game/motion/MotionFollowTrackSpaced.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionWander.h"
#include "game/PathTrack.h"
#include "support/WaveObjects.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/WaveVendingMachine.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Campaign index of variant 0 on planet 1, as the case table records it.
constexpr int VENDING = 17;
// Campaign index of variant 1 on planet 11, the shell-filled rack.
constexpr int VENDING_SHELLS = 115;
// The goods ride the swinging rack a frame or two behind it.
constexpr float SLOT_TOLERANCE = 6.0f;

// One campaign place: its wave index, the variant and planet the campaign should give it, and the
// object counts it must build.
struct Case {
    int wave;
    int variant;
    int planet;
    WaveCensus census;
};

// Vorlens (the gunners in the shells included), chicks, shells, anchors,
// limited, timed and plain groups, tracks, bubbles, barriers. The four wall
// columns' groups stay empty and leave at once.
const Case CASES[] = {
    {VENDING, 0, 1, {60, 0, 0, 1, 0, 0, 5, 9, 0, 16}},
    {VENDING_SHELLS, 1, 11, {60, 0, 60, 1, 0, 0, 5, 9, 0, 16}},
};

class WaveVendingMachineTest : public WaveSessionFixture {
protected:
    FormationAnchor* rackOn(const NetRole& role) const
    {
        std::vector<FormationAnchor*> anchors = objectsOf<FormationAnchor>(role);
        return anchors.empty() ? nullptr : anchors.front();
    }
    // The goods columns, left to right, each with its members bottom first.
    static std::vector<std::vector<Enemy*>> columnsOn(const NetRole& role)
    {
        std::vector<std::vector<Enemy*>> columns;
        // Each group the helper returns becomes one column, holding its enemy children in the
        // order childrenOf gives them.
        for (EnemyGroup* column : objectsOf<EnemyGroup>(role, true))
            columns.push_back(childrenOf<Enemy>(column));
        return columns;
    }
    // Where slot k of column c lies now.
    static Vector3 slot(FormationAnchor* rack, int c, int k)
    {
        Vector3 at;
        // Slot k sits 20 above the rack plus 60 per place; e.g. column 0, slot 2 is (-250, 140) in
        // rack space before the rack's transform maps it to the world.
        rack->local2world(at, Vector3{WaveVendingMachine::columnX(c), 20.0f + 60.0f * k, 0.0f});
        return at;
    }
};

}

TEST_F(WaveVendingMachineTest, EachVariantBuildsItsRackAlikeOnServerAndClient)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.wave);
        ASSERT_STREQ(GameController::waveClassName(c.wave), "WaveVendingMachine");
        // The campaign must assign the variant the case expects before the wave starts.
        ASSERT_EQ(GameController::waveVariant(c.wave), c.variant);
        startWave(c.wave);
        ASSERT_NE(seen->currentWave, nullptr);
        EXPECT_EQ(seen->currentWave->titleText, textid::WAVEVENDINGMACHINE);
        EXPECT_TRUE(seen->currentWave->bCleanSweep);
        EXPECT_EQ(seen->currentWave->zoom, 1.0f);
        WaveCensus census = censusAlikeOnBothMachines();
        // describe() prints every count when any differ.
        EXPECT_EQ(census, c.census) << census.describe();
        std::vector<std::vector<Enemy*>> columns = columnsOn(*client);
        // Five columns of twelve make the case's 60 Vorlens.
        ASSERT_EQ(columns.size(), 5u);
        for (size_t k = 0; k < columns.size(); ++k) {
            ASSERT_EQ(columns[k].size(), 12u);
            for (int j = 0; j < 12; ++j) {
                Enemy* item = columns[k][j];
                // Only the cast for this case's variant is tried, so a good of the other kind
                // fails the assert below.
                auto* vorlen = c.variant == 0 ? dynamic_cast<Vorlen*>(item) : nullptr;
                auto* shell = c.variant == 1 ? dynamic_cast<EggShellCoin*>(item) : nullptr;
                ASSERT_TRUE(vorlen || shell) << "column " << k << ", item " << j;
                if (shell) {
                    EXPECT_FLOAT_EQ(shell->scale.x, 0.75f);
                    // In variant 1 the Vorlen checked from here on is the gunner inside the shell,
                    // which carries its own wander leg.
                    vorlen = dynamic_cast<VorlenGunner*>(static_cast<QelBase*>(shell->contents.get()));
                    ASSERT_NE(vorlen, nullptr) << "a gunner in every shell";
                    std::vector<MotionWander*> roam = childrenOf<MotionWander>(vorlen->getMotionSequencer());
                    EXPECT_EQ(roam.size(), 1u);
                }
                EXPECT_EQ(vorlen->skinStyle, c.variant == 0 ? Vorlen::STYLE_STRIPES : Vorlen::STYLE_METAL);
                // Skin frames step by -2 up the column: the bottom good 0, the next -2, the top
                // -22.
                EXPECT_EQ(vorlen->skinFrame, -2 * j);
                EXPECT_EQ(vorlen->lookMode, c.variant == 0 ? Vorlen::LOOK_RANDOM : Vorlen::LOOK_AT_SHIP);
                std::vector<MotionFollowTrackSpaced*> legs = childrenOf<MotionFollowTrackSpaced>(item->getMotionSequencer());
                ASSERT_EQ(legs.size(), 2u);
                for (MotionFollowTrackSpaced* leg : legs) {
                    // Both legs take their frame from the rack, so the goods move with it.
                    EXPECT_EQ(leg->getFrameParent(), rackOn(*client));
                    EXPECT_EQ(leg->duration, 1.0);
                    EXPECT_EQ(leg->blendEasing, 6);
                }
            }
        }
        std::vector<Barrier4*> blocks = objectsOf<Barrier4>(*server);
        ASSERT_EQ(blocks.size(), 16u);
        for (Barrier4* block : blocks) {
            // Hit points grow with the planet: planet 1 gives (1000 + 100) × 10 = 11000 and planet
            // 11 gives 21000.
            EXPECT_EQ(block->hitPoints, (1000 + 100 * c.planet) * 10);
            EXPECT_FALSE(block->bEssential);
            EXPECT_TRUE(block->bNonEssential);
        }
        // Finishes the wave on the server so the next case starts without it.
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

// Columns from -250 to 250 about the rack, goods 60 apart from 20 above
// it, walls of blocks 100 apart between them; the rack comes down to the top
// edge and swings 100 to either side.
TEST_F(WaveVendingMachineTest, GoodsAndBlocksSitInTheirSlotsOnTheSwayingRack)
{
    startWave(VENDING);
    FormationAnchor* rack = rackOn(*client);
    ASSERT_NE(rack, nullptr);
    float hh = 0.5f * (seen->getPlayfieldRect().y0 - seen->getPlayfieldRect().y1);
    // Read before any frame runs, while the rack is still entering.
    EXPECT_GT(rack->position.y, hh) << "the rack starts above the top edge";
    // Nine seconds at the 64 frames a second these loops count.
    for (int f = 0; f < 64 * 9; ++f)
        frame();
    EXPECT_NEAR(rack->position.y, 0.0f, 101.0f) << "it swings about the middle once in";
    std::vector<std::vector<Enemy*>> columns = columnsOn(*client);
    ASSERT_EQ(columns.size(), 5u);
    for (int k = 0; k < 5; ++k)
        for (int j = 0; j < 12; ++j) {
            // Goods use the even column indexes 0 to 8, and the walls take the odd ones between
            // them.
            Vector3 expected = slot(rack, 2 * k, j);
            EXPECT_NEAR(columns[k][j]->position.x, expected.x, SLOT_TOLERANCE) << k << " " << j;
            EXPECT_NEAR(columns[k][j]->position.y, expected.y, SLOT_TOLERANCE) << k << " " << j;
        }
    std::vector<Barrier4*> blocks = objectsOf<Barrier4>(*client);
    ASSERT_EQ(blocks.size(), 16u);
    for (int b = 0; b < 16; ++b) {
        // Block b stands in wall column 2 × (b / 4) + 1 at height 20 + 100 × (b % 4); e.g. block 6
        // is in column 3, 220 above the rack.
        int c = 2 * (b / 4) + 1;
        Vector3 expected;
        rack->local2world(expected, Vector3{WaveVendingMachine::columnX(c), 20.0f + 100.0f * (b % 4), 0.0f});
        EXPECT_NEAR(blocks[b]->position.x, expected.x, 1.0f) << b;
        EXPECT_NEAR(blocks[b]->position.y, expected.y, 1.0f) << b;
    }
    // Nine columns spread evenly, 62.5 apart, from -250 to 250.
    EXPECT_EQ(WaveVendingMachine::columnX(0), -250.0f);
    EXPECT_EQ(WaveVendingMachine::columnX(1), -187.5f);
    EXPECT_EQ(WaveVendingMachine::columnX(8), 250.0f);
}

// Destroying the bottom item lets every item above slide down a place within
// two seconds; destroying one in the middle moves only those above it.
TEST_F(WaveVendingMachineTest, GoodsAboveADestroyedOneSlideDownAPlace)
{
    startWave(VENDING);
    for (int f = 0; f < 64 * 3; ++f)
        frame();
    // Targets are taken from the server's lists, because the damage is applied there.
    std::vector<std::vector<Enemy*>> columns = columnsOn(*server);
    Enemy* bottom = columns[0][0];
    Enemy* middle = columns[2][5];
    onServer([&] {
        for (Enemy* target : {bottom, middle})
            target->damage(nullptr, 100000, 0, target->position.x, target->position.y, 0.0f, nullptr);
    });
    // Two seconds plus 8 frames of slack for the slide to settle.
    for (int f = 0; f < 64 * 2 + 8; ++f)
        frame();
    FormationAnchor* rack = rackOn(*client);
    std::vector<std::vector<Enemy*>> after = columnsOn(*client);
    ASSERT_EQ(after[0].size(), 11u);
    ASSERT_EQ(after[2].size(), 11u);
    for (int k = 0; k < 11; ++k) {
        // Column 0 lost its bottom good, so every survivor sits one place lower. Column 2 lost
        // place 5, so places 0 to 4 stay and 5 to 10 are the former 6 to 11.
        Vector3 expected = slot(rack, 0, k);
        EXPECT_NEAR(after[0][k]->position.y, expected.y, SLOT_TOLERANCE) << "column 0, place " << k;
        expected = slot(rack, 4, k);
        EXPECT_NEAR(after[2][k]->position.y, expected.y, SLOT_TOLERANCE) << "column 2, place " << k;
    }
    // The untouched column keeps twelve goods, and its top good stays in place 11.
    EXPECT_EQ(after[1].size(), 12u);
    EXPECT_NEAR(after[1][11]->position.y, slot(rack, 2, 11).y, SLOT_TOLERANCE) << "other columns stay";
}

TEST_F(WaveVendingMachineTest, HittingEveryEnemyInPlayEndsEachVariant)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.wave);
        startWave(c.wave);
        // The soak helper is given the index it should see the wave leave.
        soakUntilTheWaveEnds(c.wave);
    }
}
