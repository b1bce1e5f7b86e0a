/*
 * Tests the career statistics screen. It covers the three formatting helpers on edge inputs, and
 * the rows the screen shows for a new profile and for a profile with every counter set. shownRows
 * collects the TextLabel items under the screen, skips the title and pairs each label with its
 * value. It checks every pair's position, alignment and colour, then returns the texts so the
 * tests can compare them row by row.
 */
#include "app/Global.h"
#include "app/ProfileData.h"
#include "effects/ContextCareerStatistics.h"
#include "render/TextLabel.h"
#include "support/CareerFixture.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

class ContextCareerStatisticsTest : public CareerFixture {
protected:
    // The label and value texts of the rows, top to bottom, checked for their places.
    std::vector<std::pair<std::string, std::string>> shownRows(ContextCareerStatistics& screen)
    {
        std::vector<TextLabel*> labels = labelsUnder(screen);
        std::vector<std::pair<std::string, std::string>> rows;
        // The title comes first; then a label and a value per row.
        for (size_t i = 1; i + 1 < labels.size(); i += 2) {
            TextLabel* name = labels[i];
            TextLabel* value = labels[i + 1];
            // Rows step down by 30 units from y = 150, so row 0 is at 150 and row 11 is at -180.
            float y = 150.0f - 30.0f * static_cast<float>(rows.size());
            EXPECT_FLOAT_EQ(name->position.x, -5.0f);
            EXPECT_FLOAT_EQ(value->position.x, 5.0f);
            EXPECT_FLOAT_EQ(name->position.y, y);
            EXPECT_FLOAT_EQ(value->position.y, y);
            EXPECT_EQ(name->alignment, 0x18) << "ends at the centre line";
            EXPECT_EQ(name->color, ContextCareerStatistics::LABEL_COLOR);
            EXPECT_FALSE(name->bShadow);
            EXPECT_EQ(value->alignment, 0x10);
            EXPECT_EQ(value->color, 0xFFFFFFFFu);
            rows.emplace_back(name->text, value->text);
        }
        return rows;
    }
};

TEST_F(ContextCareerStatisticsTest, Formats)
{
    struct Time {
        double seconds;
        const char* text;
    };
    // Seconds are truncated, not rounded, so 59.99 shows 59. Negative and NaN inputs give all
    // zeros, and hours are not limited to two digits.
    const Time times[] = {
        {0.0, "00:00:00"},           {59.99, "00:00:59"}, {3661.5, "01:01:01"},
        {360000.0, "100:00:00"},     {-5.0, "00:00:00"},  {std::numeric_limits<double>::quiet_NaN(), "00:00:00"},
    };
    for (const Time& t : times)
        EXPECT_EQ(formatPlayTime(t.seconds), t.text) << t.seconds;

    struct Score {
        int score;
        int billions;
        const char* text;
    };
    // The billions are printed in front of the score padded to nine digits, so 2 and 5000 give
    // 2,000,005,000. With zero billions the score is printed plainly.
    const Score scores[] = {
        {0, 0, "0"},
        {1234567, 0, "1,234,567"},
        {5000, 2, "2,000,005,000"},
        {999999999, 1234, "1,234,999,999,999"},
        {0, 1, "1,000,000,000"},
    };
    for (const Score& s : scores)
        EXPECT_EQ(formatCareerScore(s.score, s.billions), s.text) << s.score << " " << s.billions;

    struct Share {
        int part;
        int whole;
        const char* text;
    };
    // Results are rounded to two decimals, so 2/3 gives 66.67. A zero whole gives 0.00% whatever
    // the part, and shares above 100% are not capped.
    const Share shares[] = {{0, 0, "0.00%"}, {5, 0, "0.00%"}, {9, 10, "90.00%"}, {1, 3, "33.33%"},
                            {2, 3, "66.67%"}, {11, 10, "110.00%"}};
    for (const Share& s : shares)
        EXPECT_EQ(formatPercentage(s.part, s.whole), s.text) << s.part << "/" << s.whole;
}

TEST_F(ContextCareerStatisticsTest, ANewProfileShowsZerosEverywhere)
{
    ContextCareerStatistics screen;
    const std::pair<std::string, std::string> expected[] = {
        {"Career score", "0"},     {"Flight time", "00:00:00"},    {"Missions flown", "0"},
        {"Missions completed", "0"}, {"Missiles fired", "0"},      {"Lives lost", "0"},
        {"Keys collected", "0"},   {"Shot accuracy", "0.00%"},     {"Powerups collected", "0.00%"},
        {"Food collected", "0.00%"}, {"Coins collected", "0.00%"}, {"Kill ratio", "0.00%"},
    };
    auto rows = shownRows(screen);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], expected[i]) << "row " << i;
    // The first label under the screen is the title, which shownRows skipped.
    EXPECT_EQ(labelsUnder(screen).front()->text, "Career Statistics");
}

TEST_F(ContextCareerStatisticsTest, EachRowReadsItsCounters)
{
    Statistics& c = profile().careerStats;
    c.score.set(5000);
    c.scoreBillions.set(2);
    // 7322 seconds is 2 h 2 min 2 s, which shows as 02:02:02.
    c.flightTime = 7322.0;
    c.missionsFlown.set(1200);
    c.missionsCompleted.set(3);
    // The Missiles fired row reads missilesUsed.
    c.missilesUsed.set(45678);
    c.livesLost.set(7);
    c.keysCollected.set(88);
    // Shot accuracy is 50 of 200 impacts, or 25.00%.
    c.shotsFired.set(200);
    c.shotsImpacted.set(50);
    // The remaining ratios are collected over spawned: powerups 1/4 = 25.00%, food 6/8 = 75.00%,
    // coins 3/3 = 100.00% and kills 999/1000 = 99.90%.
    c.powerupsSpawned.set(4);
    c.powerupsCollected.set(1);
    c.foodSpawned.set(8);
    c.foodCollected.set(6);
    c.coinsSpawned.set(3);
    c.coinsCollected.set(3);
    c.enemiesSpawned.set(1000);
    c.enemiesKilled.set(999);
    ContextCareerStatistics screen;
    const char* values[] = {"2,000,005,000", "02:02:02", "1,200",  "3",      "45,678",  "7",
                            "88",            "25.00%",   "25.00%", "75.00%", "100.00%", "99.90%"};
    auto rows = shownRows(screen);
    ASSERT_EQ(rows.size(), std::size(values));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].second, values[i]) << rows[i].first;
}
