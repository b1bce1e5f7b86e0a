/*
 * Tests the Morrak waves at campaign indices 60 to 68 together with the table functions of
 * WaveMorraks, WaveMorrakCrossing and WaveMorrakFlyby. censusOf counts Morraks, exact EnemyGroup
 * objects, timed groups and tracks in one machine's object map, and the session tests require the
 * server's count to equal the client's. WaveMorrakTest adds `made`, which lists objects of one
 * type in ascending id order, the playfield's half sizes, and flightOf, which finds the Bezier
 * flight on an enemy. The session tests start a wave, advance frames (the comments treat 64 frames
 * as one second), read positions and motions, then finish the wave on the server and run one more
 * frame.
 */
#include "enemies/groups/EnemyGroup.h"
#include "enemies/Morrak.h"
#include "engine/NetRole.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "game/PathTrack.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/Wave.h"
#include "waves/WaveMorrakCrossing.h"
#include "waves/WaveMorrakFlyby.h"
#include "waves/WaveMorraks.h"
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// What a Morrak wave has built on one machine.
struct Census {
    // Each field counts objects of one kind on one machine.
    int morraks = 0;
    int plainGroups = 0;
    int timed = 0;
    int tracks = 0;
    // The defaulted equality compares all four counts, so the tests can compare a whole census at
    // once.
    bool operator==(const Census&) const = default;
};

Census censusOf(const NetRole& role)
{
    Census c;
    for (const auto& [id, object] : role.objectMap) {
        // Each comparison adds 1 or 0, so one pass over the map fills every count.
        c.morraks += dynamic_cast<Morrak*>(object) != nullptr;
        // An exact typeid match leaves out subclasses such as EnemyGroupTimed, so timed groups are
        // counted only under `timed`.
        c.plainGroups += typeid(*object) == typeid(EnemyGroup);
        c.timed += dynamic_cast<EnemyGroupTimed*>(object) != nullptr;
        c.tracks += dynamic_cast<PathTrack*>(object) != nullptr;
    }
    return c;
}

// Builds the text shown when two censuses differ.
std::string describe(const Census& c)
{
    return std::to_string(c.morraks) + " Morraks, " + std::to_string(c.plainGroups) + " groups, " +
           std::to_string(c.timed) + " timed groups, " + std::to_string(c.tracks) + " tracks";
}

// Campaign index (one less than the wave's number), class, variant, the
// title's lines, and the Morraks' hit points and points there.
struct Case {
    int wave;
    const char* className;
    int variant;
    int header;
    int title;
    int subtitle;
    // Across the rows the hit points rise by 60 from 500 and the points by 100 from 1000; index
    // 63, the fourth row, gets 680 and 1300.
    int hitPoints;
    int points;
};
const Case CASES[] = {
    {60, "WaveMorraks", 0, 0, textid::WAVEMORRAKS, 0, 500, 1000},
    {61, "WaveMorrakFlyby", 0, 0, textid::WAVEMORRAKFLYBY2, textid::WAVEMORRAKFLYBY3A, 560, 1100},
    {62, "WaveMorrakCrossing", 0, textid::WAVEMORRAKCROSSING1, textid::WAVEMORRAKCROSSING2, 0, 620, 1200},
    {63, "WaveMorraks", 1, 0, textid::WAVEMORRAKS, 0, 680, 1300},
    {64, "WaveMorrakFlyby", 1, 0, textid::WAVEMORRAKFLYBY2, textid::WAVEMORRAKFLYBY3B, 740, 1400},
    {65, "WaveMorrakCrossing", 1, textid::WAVEMORRAKCROSSING1, textid::WAVEMORRAKCROSSING2,
     textid::WAVEMORRAKCROSSING3, 800, 1500},
    {66, "WaveMorraks", 2, 0, textid::WAVEMORRAKS, 0, 860, 1600},
    {67, "WaveMorrakFlyby", 2, 0, textid::WAVEMORRAKFLYBY2, textid::WAVEMORRAKFLYBY3C, 920, 1700},
    {68, "WaveMorrakCrossing", 2, textid::WAVEMORRAKCROSSING1, textid::WAVEMORRAKCROSSING2,
     textid::WAVEMORRAKCROSSING3, 980, 1800},
};

class WaveMorrakTest : public WaveSessionFixture {
protected:
    // Objects of that kind on the machine, oldest first.
    template <class T> static std::vector<T*> made(const NetRole& role)
    {
        // The std::map sorts by id, so the returned list runs from the lowest id to the highest,
        // whatever order objectMap yields.
        std::map<int, T*> byId;
        for (const auto& [id, object] : role.objectMap)
            if (auto* found = dynamic_cast<T*>(object))
                byId[id] = found;
        std::vector<T*> list;
        for (const auto& [id, found] : byId)
            list.push_back(found);
        return list;
    }
    float halfWidth() const
    {
        FloatRect field = gc->getPlayfieldRect();
        return 0.5f * (field.x1 - field.x0);
    }
    float halfHeight() const
    {
        // Takes y0 minus y1, as the saucer test does, so the half height is positive when y0 is
        // the upper edge.
        FloatRect field = gc->getPlayfieldRect();
        return 0.5f * (field.y0 - field.y1);
    }
    // The first Bezier flight queued on the Morrak.
    static MotionBezier* flightOf(Enemy* enemy)
    {
        MotionSequencer* sequencer = enemy->getMotionSequencer();
        // The motion already running is checked first, because the loop below reads only the
        // queued children.
        if (auto* current = dynamic_cast<MotionBezier*>(sequencer->pCurrent.get()))
            return current;
        for (BasicLink* node = sequencer->firstChild; node; node = node->nextSibling)
            if (auto* flight = dynamic_cast<MotionBezier*>(node))
                return flight;
        // Returns null when neither the running motion nor any queued one is a Bezier flight.
        return nullptr;
    }
    void finishWave()
    {
        // Finishes on the server, then runs one frame so the client follows before the next wave
        // is started.
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
};

}

TEST_F(WaveMorrakTest, EachWaveShowsItsTitleAndBuildsItsMorraksAlikeOnServerAndClient)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(std::string(c.className) + " " + std::to_string(c.variant));
        ASSERT_STREQ(GameController::waveClassName(c.wave), c.className);
        ASSERT_EQ(GameController::waveVariant(c.wave), c.variant);
        startWave(c.wave);
        ASSERT_NE(seen->currentWave, nullptr);
        EXPECT_EQ(seen->currentWave->headerText, c.header);
        EXPECT_EQ(seen->currentWave->titleText, c.title);
        EXPECT_EQ(seen->currentWave->subtitleText, c.subtitle);
        EXPECT_TRUE(seen->currentWave->bCleanSweep);
        Census census = censusOf(*server);
        // Both machines are counted, and both counts are printed if they differ.
        EXPECT_EQ(census, censusOf(*client)) << describe(census) << " against " << describe(censusOf(*client));
        std::string name = c.className;
        if (name == "WaveMorraks") {
            // A block wave has 30 Morraks, one plain group, no timed group and one track.
            EXPECT_EQ(census, (Census{30, 1, 0, 1})) << describe(census);
        } else if (name == "WaveMorrakFlyby") {
            int slots[] = {1, 3, 6};
            // Each of the 16 plain formations holds the variant's slot count; variant 2 gives 16 ×
            // 6 = 96 Morraks with one timed group.
            EXPECT_EQ(census, (Census{16 * slots[c.variant], 16, 1, 0})) << describe(census);
        } else {
            EXPECT_EQ(census.timed, 13);
            EXPECT_GE(census.morraks, 12);
            // The crossing's Morrak count only has bounds: at least 12, and at most 36 per variant
            // step, so up to 108 for variant 2.
            EXPECT_LE(census.morraks, 12 * 3 * (c.variant + 1));
        }
        // Hit points and points are read from the client's copies, so the values must reach the
        // client too.
        for (Morrak* morrak : made<Morrak>(*client)) {
            EXPECT_EQ(morrak->hitPoints, c.hitPoints);
            EXPECT_EQ(morrak->points, c.points);
        }
        finishWave();
    }
}

TEST(WaveMorrakTable, TheBlocksRowsAndTheChainsShowTheirSpriteVariants)
{
    for (int row = 0; row < WaveMorraks::ROWS; ++row) {
        EXPECT_EQ(WaveMorraks::spriteVariant(0, row), 0);
        // For variants 1 and 2 the top row (row 0) shows sprite 4 and each lower row one less.
        EXPECT_EQ(WaveMorraks::spriteVariant(1, row), 4 - row);
        EXPECT_EQ(WaveMorraks::spriteVariant(2, row), 4 - row);
    }
    // One expected sprite per chain; the list has the same length as WaveMorrakCrossing::CHAINS.
    const int chains[WaveMorrakCrossing::CHAINS] = {6, 0, 1, 2, 3, 6, 0, 1, 2, 3, 6, 0};
    for (int i = 0; i < WaveMorrakCrossing::CHAINS; ++i) {
        EXPECT_EQ(WaveMorrakCrossing::spriteVariant(i), chains[i]) << i;
        EXPECT_EQ(WaveMorrakCrossing::direction(0, i), -1) << i;
        // Variant 0 sends every chain the same way, while variant 2 alternates, starting with -1
        // on chain 0.
        EXPECT_EQ(WaveMorrakCrossing::direction(2, i), i % 2 == 0 ? -1 : 1) << i;
    }
    EXPECT_EQ(WaveMorrakFlyby::subtitleOf(3), 0);
    EXPECT_EQ(WaveMorrakFlyby::slotsOf(5).size(), 6u);
}

TEST(WaveMorrakTable, TheDivesAreStaggeredByColumnAndRow)
{
    // The three waits show the stagger: column 0, row 0 waits 3 s, column 1 waits 4 s, and column
    // 5, row 4 waits 32 s.
    EXPECT_EQ(WaveMorraks::diveWait(0, 0), 3.0f);
    EXPECT_EQ(WaveMorraks::diveWait(1, 0), 4.0f);
    EXPECT_EQ(WaveMorraks::diveWait(5, 4), 32.0f);
    EXPECT_EQ(WaveMorraks::diveSeconds(1), 4.0f);
    EXPECT_EQ(WaveMorraks::diveSeconds(2), 2.0f);
    const float y0 = 240.0f;
    // The corners trace a zig-zag 200 units wide that steps down 50 units every two corners.
    const Vector3 corners[] = {{-100, 240, 0}, {100, 240, 0}, {100, 190, 0}, {-100, 190, 0}, {-100, 140, 0}};
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(WaveMorraks::trackCorner(n, y0), corners[n]) << n;
    // Corner 15 drops 50 × (15 / 2) = 350 and, since 15 mod 4 is 3, lies on the -100 side like
    // corner 3.
    EXPECT_EQ(WaveMorraks::trackCorner(15, y0), (Vector3{-100, y0 - 350, 0}));
}

// Variant 0: every chain enters beyond the right edge; variant 1: even chains
// from the right, odd ones from the left.
TEST_F(WaveMorrakTest, CrossingChainsComeFromTheRightOrFromBothSides)
{
    for (int wave : {62, 65}) {
        SCOPED_TRACE(wave);
        startWave(wave);
        float hw = halfWidth();
        std::vector<EnemyGroupTimed*> groups = made<EnemyGroupTimed>(*server);
        // Thirteen timed groups are expected; the oldest is skipped, and the next twelve are taken
        // as chains 0 to 11 in id order.
        ASSERT_EQ(groups.size(), 13u);
        for (size_t i = 1; i < groups.size(); ++i) {
            auto* chain = groups[i];
            std::vector<Morrak*> members;
            for (Morrak* morrak : made<Morrak>(*server))
                if (morrak->group.get() == chain)
                    members.push_back(morrak);
            ASSERT_FALSE(members.empty()) << i;
            int chainIndex = static_cast<int>(i) - 1;
            // A side of +1 means entering from the right: wave 62 uses it for every chain, while
            // wave 65 uses it for even chains and -1 for odd ones.
            float side = wave == 62 || chainIndex % 2 == 0 ? 1.0f : -1.0f;
            for (Morrak* morrak : members) {
                EXPECT_EQ(morrak->variant, WaveMorrakCrossing::spriteVariant(chainIndex));
                MotionBezier* flight = flightOf(morrak);
                ASSERT_NE(flight, nullptr);
                Vector3 start = flight->path.evaluateStyleFraction(0.0f);
                Vector3 end = flight->path.evaluateStyleFraction(1.0f);
                // With hw = 400 a chain from the right starts near x = 440 and ends near x = -440.
                EXPECT_NEAR(start.x, 1.1f * side * hw, 0.5f);
                EXPECT_NEAR(end.x, -1.1f * side * hw, 0.5f);
            }
        }
        finishWave();
    }
}

// With the dives of the second variant the top-left Morrak waits 3 s in its
// slot, then takes 4 s to fall below the bottom edge at its column.
TEST_F(WaveMorrakTest, TheBlockMarchesInAndTheTopLeftMorrakDivesFirst)
{
    startWave(63);
    std::vector<Morrak*> morraks = made<Morrak>(*server);
    ASSERT_EQ(morraks.size(), 30u);
    // In id order the first Morrak is the top-left one and the second its neighbour one row below,
    // as their sprites 4 and 3 confirm.
    Morrak* topLeft = morraks[0];
    Morrak* neighbour = morraks[1];
    EXPECT_EQ(topLeft->variant, 4);
    EXPECT_EQ(neighbour->variant, 3);
    float hh = halfHeight();
    auto* block = static_cast<EnemyGroup*>(topLeft->group.get());
    ASSERT_NE(block, nullptr);
    // 128 frames make the two seconds the next comment speaks of.
    for (int i = 0; i < 64 * 2; ++i)
        frame();
    // After two seconds the block walks the zig-zag near its start.
    EXPECT_NEAR(block->position.y, 0.8f * hh, 5.0f);
    // The top-left slot sits 250 units left of the block's position.
    EXPECT_NEAR(topLeft->position.x, block->position.x - 250.0f, 10.0f);
    EXPECT_NEAR(topLeft->position.y, block->position.y, 10.0f);
    // Nearly seven seconds in, the dive nears its end below the field.
    for (int i = 0; i < 64 * 4 + 48; ++i)
        frame();
    // The dive falls straight down its column, so x stays near -250.
    EXPECT_NEAR(topLeft->position.x, -250.0f, 15.0f);
    EXPECT_LT(topLeft->position.y, -0.9f * hh);
    // Its row neighbour below has not left its slot.
    EXPECT_NEAR(neighbour->position.x, block->position.x - 250.0f, 10.0f);
    EXPECT_NEAR(neighbour->position.y, block->position.y - 60.0f, 10.0f);
    // The client's copy of the diving Morrak, matched by objectUID, must follow the server's
    // within 20 units.
    for (Morrak* morrak : made<Morrak>(*client)) {
        if (morrak->objectUID == topLeft->objectUID) {
            EXPECT_NEAR(morrak->position.y, topLeft->position.y, 20.0f);
        }
    }
    finishWave();
}

TEST_F(WaveMorrakTest, FlybyFormationsFallOneAfterAnotherAsDownwardTriangles)
{
    startWave(67);
    float hh = halfHeight();
    std::vector<EnemyGroup*> formations;
    // The exact type check leaves out the timed group, so only the 16 formations remain.
    for (EnemyGroup* group : made<EnemyGroup>(*server))
        if (typeid(*group) == typeid(EnemyGroup))
            formations.push_back(group);
    ASSERT_EQ(formations.size(), 16u);
    for (EnemyGroup* formation : formations) {
        MotionBezier* fall = flightOf(formation);
        ASSERT_NE(fall, nullptr);
        // Each formation's fall starts 1.15 half heights up and ends 1.495 half heights down,
        // outside the field at both ends.
        EXPECT_NEAR(fall->path.evaluateStyleFraction(0.0f).y, 1.15f * hh, 0.5f);
        EXPECT_NEAR(fall->path.evaluateStyleFraction(1.0f).y, -1.495f * hh, 0.5f);
    }
    // 64 frames are one second, by which time the first formation has entered.
    for (int i = 0; i < 64; ++i)
        frame();
    // The first formation is out; its six Morraks keep their triangle.
    std::vector<Morrak*> first;
    for (Morrak* morrak : made<Morrak>(*server))
        if (morrak->group.get() == formations[0])
            first.push_back(morrak);
    ASSERT_EQ(first.size(), 6u);
    Vector3 tip = first[0]->position;
    // Member 1 sits 30 units left of the tip and member 5 sits 120 units above it, so the tip is
    // the lowest point of the triangle.
    EXPECT_NEAR(first[1]->position.x - tip.x, -30.0f, 10.0f);
    EXPECT_NEAR(first[5]->position.y - tip.y, 120.0f, 10.0f);
    for (Morrak* morrak : first)
        EXPECT_EQ(morrak->variant, WaveMorrakFlyby::SPRITE_VARIANT);
    finishWave();
}

TEST_F(WaveMorrakTest, HittingEveryMorrakInPlayEndsEachWave)
{
    for (const Case& c : CASES) {
        // The trace shows the wave's number, one more than its campaign index.
        SCOPED_TRACE(c.wave + 1);
        startWave(c.wave);
        soakUntilTheWaveEnds(c.wave);
    }
}
