/*
 * Builds the career statistics screen once from the current profile's careerStats. rowsFor turns
 * the record into twelve label and value pairs, and the constructor lays them out from FIRST_ROW_Y
 * downward, ROW_STEP apart, each split around the screen's centre line by addRow. The three free
 * functions make the value strings: play time as hours, minutes and seconds, the score joined with
 * its separate billions count, and ratios as percentages. Nothing is ticked or rebuilt while the
 * screen is shown.
 */
#include "effects/ContextCareerStatistics.h"
#include "app/Global.h"
#include "app/Statistics.h"
#include "engine/Qel.h"
#include "engine/Utilities.h"
#include "menus/MenuItemCloseButton.h"
#include "render/FontText.h"
#include "render/QelGraphics.h"
#include "render/TextLabel.h"
#include "text/Language.h"
#include <algorithm>
#include <cstdint>
#include "text/TextIds.h"

namespace {
constexpr UColor WHITE = 0xFFFFFFFFu;
constexpr float TITLE_BELOW_TOP = 50.0f;
constexpr float BACK_INSET = 100.0f;
constexpr float BACK_ABOVE_BOTTOM = 50.0f;
constexpr int BACK_WIDTH = 160;
constexpr float COLUMN_GAP = 5.0f;
constexpr int ONE_BILLION = 1000000000;

// A medium-font label with the given colour and alignment flags; adding it as a child is left to
// the caller.
TextLabel* rowLabel(float x, float y, float z, const std::string& text, UColor colour, int alignment)
{
    auto* label = new TextLabel(x, y, z, text, global->fontMedium, colour);
    label->alignment = alignment;
    return label;
}
}

std::string formatPlayTime(double seconds)
{
    // A damaged record may hold any double; whole seconds of up to a few
    // million years stay exact.
    constexpr double LONGEST = 1e14;
    // Negative values and NaN fail the test and become 0; anything above LONGEST is clamped there
    // so the cast to int64_t cannot overflow. For 3725.9 seconds s is 3725, which prints as
    // 01:02:05.
    auto s = static_cast<int64_t>(seconds >= 0.0 ? std::min(seconds, LONGEST) : 0.0);
    int64_t hours = s / 3600;
    // Minutes come from the total minutes less the whole hours: 3725 s gives 62 - 60 = 2.
    int64_t minutes = s / 60 - hours * 60;
    return formatString("%02lld:%02lld:%02lld", static_cast<long long>(hours), static_cast<long long>(minutes),
                        static_cast<long long>(s % 60));
}

std::string formatCareerScore(int score, int billions)
{
    // With no billions the score is formatted on its own, e.g. 1234567 with thousands separators.
    if (billions == 0)
        return formatThousands(score);
    // The part below the billion with a leading 1 keeps its leading zeros and
    // their separators; the 1 is dropped.
    // A damaged record's score wraps as a 32-bit sum would.
    auto withLeadingOne = static_cast<int32_t>(static_cast<uint32_t>(score) + ONE_BILLION);
    return formatThousands(billions) + formatThousands(withLeadingOne).substr(1);
}

std::string formatPercentage(int part, int whole)
{
    float percentage = 0.0f;
    // A zero or negative whole leaves 0.00% instead of dividing by zero; the ratio is taken in
    // double, so 1 of 3 shows 33.33%.
    if (whole > 0)
        percentage = static_cast<float>(static_cast<double>(part) / static_cast<double>(whole) * 100.0);
    return formatString("%.2lf%%", static_cast<double>(percentage));
}

std::vector<ContextCareerStatistics::Row> ContextCareerStatistics::rowsFor(const Statistics& c)
{
    // The order of this array sets the row order and must line up one to one with the label texts
    // from STATSCORE onward.
    const std::string values[] = {
        formatCareerScore(c.score.get(), c.scoreBillions.get()),
        formatPlayTime(c.flightTime),
        formatThousands(c.missionsFlown.get()),
        formatThousands(c.missionsCompleted.get()),
        formatThousands(c.missilesUsed.get()),
        formatThousands(c.livesLost.get()),
        formatThousands(c.keysCollected.get()),
        formatPercentage(c.shotsImpacted.get(), c.shotsFired.get()),
        formatPercentage(c.powerupsCollected.get(), c.powerupsSpawned.get()),
        formatPercentage(c.foodCollected.get(), c.foodSpawned.get()),
        formatPercentage(c.coinsCollected.get(), c.coinsSpawned.get()),
        formatPercentage(c.enemiesKilled.get(), c.enemiesSpawned.get()),
    };
    std::vector<Row> rows;
    // The row labels, STATSCORE to STATKILLRATIO, follow each other in the table.
    for (const std::string& value : values)
        rows.push_back({textid::STATSCORE + static_cast<int>(rows.size()), value});
    return rows;
}

ContextCareerStatistics::ContextCareerStatistics()
{
    bDeleteWhenDone = true;
    pUnderLayer = global->menuBackground;
    float halfWidth = static_cast<float>(qel->pQelGraphics->logicalWidth) / 2.0f;
    float halfHeight = static_cast<float>(qel->pQelGraphics->logicalHeight) / 2.0f;
    addChild(new TextLabel(0.0f, halfHeight - TITLE_BELOW_TOP, 0.0f, qel->pLanguage->text(textid::CAREERSTATISTICS),
                           global->fontLarge, WHITE));
    auto* back = new MenuItemCloseButton(BACK_INSET - halfWidth, BACK_ABOVE_BOTTOM - halfHeight, 0.0f,
                                         qel->pLanguage->text(textid::BACK), "");
    back->setWidth(BACK_WIDTH);
    addChild(back);
    float y = FIRST_ROW_Y;
    // Rows go top to bottom, each ROW_STEP lower; the twelfth lands at 150 - 11 * 30 = -180.
    for (const Row& row : rowsFor(global->profileManager.current().careerStats)) {
        addRow(0.0f, y, 0.0f, qel->pLanguage->text(row.labelText), row.value);
        y -= ROW_STEP;
    }
}

ContextCareerStatistics::~ContextCareerStatistics() = default;

void ContextCareerStatistics::addRow(float x, float y, float z, const std::string& label, const std::string& value)
{
    TextLabel* name = rowLabel(x - COLUMN_GAP, y, z, label, LABEL_COLOR, FONT_RIGHT | FONT_CENTRE_Y);
    // Only the label's shadow is switched off; the value keeps the TextLabel default.
    name->bShadow = false;
    addChild(name);
    addChild(rowLabel(x + COLUMN_GAP, y, z, value, WHITE, FONT_CENTRE_Y));
}
