#include "enemies/Barrier1.h"
#include "enemies/Barrier2.h"
#include "enemies/Barrier3.h"
#include "enemies/Bomb.h"
#include "enemies/Chick.h"
#include "enemies/EggShellCoin.h"
#include "enemies/FormationAnchor.h"
#include "enemies/UfoPilotC.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "game/motion/MotionSequencer.h"
#include "waves/MidPlanetWaveFixture.h"
#include "waves/WaveRecursiveSquare.h"
#include "waves/WaveVendingRows.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace {

constexpr int VENDING_ROWS = 45;
constexpr int LATE_VENDING_ROWS = 106;
constexpr int FRACTALS = 46;
constexpr int LATE_FRACTALS = 107;
constexpr double PI = std::numbers::pi;

class WaveRowsAndFractalsTest : public MidPlanetWaveFixture {
protected:
    // One letter per enemy: C chick, V Vorlen, G gunner, U saucer, 1 to 3
    // the barrier kinds, S egg shell.
    static char letter(Enemy* enemy)
    {
        if (dynamic_cast<Barrier3*>(enemy))
            return '3';
        if (dynamic_cast<Barrier2*>(enemy))
            return '2';
        if (dynamic_cast<Barrier1*>(enemy))
            return '1';
        if (dynamic_cast<VorlenGunner*>(enemy))
            return 'G';
        if (dynamic_cast<Vorlen*>(enemy))
            return 'V';
        if (dynamic_cast<Chick*>(enemy))
            return 'C';
        if (dynamic_cast<UfoPilotC*>(enemy))
            return 'U';
        if (dynamic_cast<EggShellCoin*>(enemy))
            return 'S';
        return '?';
    }
    // The row's members in play, front first.
    static std::vector<Enemy*> inRow(EnemyGroupLimited* row)
    {
        std::vector<Enemy*> members;
        for (BasicLink* node = row->firstChild; node; node = node->nextSibling)
            if (!node->bRemoved)
                members.push_back(static_cast<Enemy*>(node));
        return members;
    }
    // Where place k of row r lies on the rack, on this field.
    Vector3 place(FormationAnchor* rack, int r, int k) const
    {
        float s = WaveVendingRows::side(r);
        Vector3 local{s * halfWidth() * (-0.7375f + 1.6f * static_cast<float>(k) / 7.0f),
                      WaveVendingRows::rowHeight(r) * halfHeight(), 0.0f};
        Vector3 world;
        rack->local2world(world, local);
        return world;
    }
    // Where leaf n (depth first) of the fractal stands after j steps.
    Vector3 corner(int n, int j, bool bLate) const
    {
        const int digits[3] = {n / 16, n / 4 % 4, n % 4};
        const double radii[3] = {200.0, 100.0, 50.0};
        const double turns[3] = {1.0, bLate ? 1.0 : -1.0, 1.0};
        double x = 0.0, y = 0.5 * halfHeight(), carried = 0.0;
        for (int l = 0; l < 3; ++l) {
            double k = j * turns[l] * PI / 2.0 + digits[l] * PI / 2.0 + 3.0 * PI / 4.0;
            double a = bLate ? carried + k : k;
            x += radii[l] * std::cos(a);
            y += radii[l] * std::sin(a);
            carried += k;
        }
        return Vector3{static_cast<float>(x), static_cast<float>(y), 0.0f};
    }
};

}

// Each row's queue of sixteen, front first: weak ones, a barrier after every
// three, stronger ones, four shells; Vorlens of body frame 32 and gunners of
// their place in the queue.
TEST_F(WaveRowsAndFractalsTest, EachRowQueuesItsSixteenInTheTablesOrder)
{
    for (auto [wave, queue] :
         {std::pair{VENDING_ROWS, "CCC1VVV2GGG3SSSS"}, std::pair{LATE_VENDING_ROWS, "VVV1GGG2UUU3SSSS"}}) {
        SCOPED_TRACE(wave);
        startWave(wave);
        std::map<QelBase*, std::string> rows;
        for (Enemy* enemy : made<Enemy>(*client)) {
            QelBase* row = enemy->group.get();
            if (!dynamic_cast<EnemyGroupLimited*>(row))
                continue;
            int e = static_cast<int>(rows[row].size());
            rows[row] += letter(enemy);
            if (auto* gunner = dynamic_cast<VorlenGunner*>(enemy))
                EXPECT_EQ(gunner->skinFrame, e);
            else if (auto* vorlen = dynamic_cast<Vorlen*>(enemy))
                EXPECT_EQ(vorlen->skinFrame, 32);
            if (dynamic_cast<Barrier*>(enemy))
                EXPECT_TRUE(enemy->bNonEssential);
        }
        ASSERT_EQ(rows.size(), 5u);
        for (const auto& [row, letters] : rows)
            EXPECT_EQ(letters, queue);
        finishWave();
    }
}

// Four seconds after the wave is built every row stands full, its front on
// the side away from the one it is refilled from: rows 0, 2 and 4 at the
// right, 1 and 3 at the left, the lowest through the middle height.
TEST_F(WaveRowsAndFractalsTest, TheRowsStandFullWithTheirFrontsOnAlternateSides)
{
    buildWave(VENDING_ROWS);
    seconds(4.5);
    FormationAnchor* rack = made<FormationAnchor>(*client).front();
    std::vector<EnemyGroupLimited*> rows = made<EnemyGroupLimited>(*client);
    ASSERT_EQ(rows.size(), 5u);
    for (int r = 0; r < 5; ++r) {
        std::vector<Enemy*> members = inRow(rows[r]);
        ASSERT_EQ(members.size(), 7u) << "row " << r;
        for (int k = 0; k < 7; ++k) {
            Vector3 expected = place(rack, r, k);
            Vector3 at = members[k]->getMotionSequencer()->position;
            EXPECT_NEAR(at.x, expected.x, 1.5f) << "row " << r << " place " << k;
            EXPECT_NEAR(at.y, expected.y, 1.5f) << "row " << r << " place " << k;
        }
        EXPECT_EQ(members[0]->position.x > rack->position.x, r % 2 == 0) << r;
    }
    EXPECT_NEAR(place(rack, 4, 0).y, rack->position.y, 20.0f);
}

// The front Vorlen of a row dies: those behind move up one place and the
// next of the queue, its second barrier, waits beyond the left edge, then takes the
// last place.
TEST_F(WaveRowsAndFractalsTest, WhenTheFrontDiesTheRowMovesUpAndTheQueueRefillsTheBack)
{
    buildWave(VENDING_ROWS);
    seconds(4.5);
    EnemyGroupLimited* row = made<EnemyGroupLimited>(*server).front();
    std::vector<Enemy*> before = inRow(row);
    ASSERT_EQ(before.size(), 7u);
    kill(before[0]);
    seconds(0.25);
    std::vector<Enemy*> refilled = inRow(row);
    ASSERT_EQ(refilled.size(), 7u);
    EXPECT_EQ(letter(refilled.back()), '2');
    EXPECT_LT(onClient(refilled.back())->position.x, -halfWidth());
    seconds(4.5);
    FormationAnchor* rack = made<FormationAnchor>(*client).front();
    std::vector<Enemy*> after = inRow(onClient(row));
    ASSERT_EQ(after.size(), 7u);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(after[k], onClient(before[k + 1])) << k;
    for (int k = 0; k < 7; ++k) {
        Vector3 expected = place(rack, 0, k);
        EXPECT_NEAR(after[k]->getMotionSequencer()->position.x, expected.x, 1.5f) << "place " << k;
        EXPECT_NEAR(after[k]->getMotionSequencer()->position.y, expected.y, 1.5f) << "place " << k;
    }
}

// The body frames sweep a 48-step colour wheel over the fractal's nominal
// points: the first corner enemy made stands for (350, 0), frame 24.
TEST_F(WaveRowsAndFractalsTest, FractalVorlensAreColouredByTheirNominalCorner)
{
    struct Golden {
        Vector3 corner;
        int frame;
    };
    const Golden golden[] = {{{350.0f, 0.0f, 0.0f}, 24}, {{300.0f, 50.0f, 0.0f}, 25}, {{300.0f, -50.0f, 0.0f}, 22},
                             {{0.0f, 350.0f, 0.0f}, 36}, {{-200.0f, -150.0f, 0.0f}, 4}};
    for (const Golden& g : golden)
        EXPECT_EQ(WaveRecursiveSquare::frameAt(g.corner), g.frame) << g.corner.x << ", " << g.corner.y;
    for (int wave : {FRACTALS, LATE_FRACTALS}) {
        SCOPED_TRACE(wave);
        startWave(wave);
        std::vector<Vorlen*> vorlens = made<Vorlen>(*client);
        ASSERT_EQ(vorlens.size(), 64u);
        EXPECT_EQ(vorlens[0]->skinFrame, 24);
        EXPECT_EQ(vorlens[1]->skinFrame, 25);
        EXPECT_EQ(vorlens[3]->skinFrame, 22);
        for (Vorlen* vorlen : vorlens) {
            EXPECT_EQ(dynamic_cast<VorlenGunner*>(vorlen) != nullptr, wave == LATE_FRACTALS);
            EXPECT_EQ(vorlen->skinStyle, wave == LATE_FRACTALS ? 1 : 0);
        }
        finishWave();
    }
}

// The anchors stand on their first corners at once; after the first 4 s
// glide every Vorlen holds its corner, and a step later each square has
// turned a quarter: in wave 47 the levels alternate, in wave 108 all turn
// anticlockwise and each carries its sub-squares round with it.
TEST_F(WaveRowsAndFractalsTest, TheFractalsSquaresStepAQuarterTurnEveryFiveSeconds)
{
    for (int wave : {FRACTALS, LATE_FRACTALS}) {
        SCOPED_TRACE(wave);
        bool bLate = wave == LATE_FRACTALS;
        buildWave(wave);
        std::vector<FormationAnchor*> anchors = made<FormationAnchor>(*client);
        ASSERT_EQ(anchors.size(), 21u);
        float hh = halfHeight();
        float c = 200.0f * static_cast<float>(std::cos(3.0 * PI / 4.0));
        EXPECT_NEAR(anchors[1]->position.x, c, 1.0f) << "level 1, corner 0 at 135 degrees";
        EXPECT_NEAR(anchors[1]->position.y, 0.5f * hh - c, 1.0f);
        std::vector<Vorlen*> vorlens = made<Vorlen>(*client);
        ASSERT_EQ(vorlens.size(), 64u);
        EXPECT_GT(vorlens[0]->position.y, hh) << "the Vorlens start above the top edge";
        seconds(4.5);
        if (!bLate)
            EXPECT_NEAR(vorlens[0]->getMotionSequencer()->position.x, 350.0f * std::cos(3.0 * PI / 4.0), 1.5f);
        for (int step = 0; step < 2; ++step) {
            // A Vorlen the player's ship happens to sweep through leaves the count.
            std::vector<Vorlen*> alive = made<Vorlen>(*client);
            EXPECT_GE(alive.size(), 60u);
            for (int n = 0; n < 64; ++n) {
                if (std::find(alive.begin(), alive.end(), vorlens[n]) == alive.end())
                    continue;
                Vector3 expected = corner(n, step, bLate);
                Vector3 at = vorlens[n]->getMotionSequencer()->position;
                EXPECT_NEAR(at.x, expected.x, 1.5f) << "leaf " << n << ", step " << step;
                EXPECT_NEAR(at.y, expected.y, 1.5f) << "leaf " << n << ", step " << step;
            }
            seconds(5.0);
        }
        seconds(1.6);
        ASSERT_EQ(made<Bomb>(*client).size(), 1u);
        Bomb* bomb = made<Bomb>(*client).front();
        EXPECT_NEAR(bomb->position.y, 0.5f * hh, 1.0f) << "the bomb has drifted onto the centre";
        finishWave();
    }
}
