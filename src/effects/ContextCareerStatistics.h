#pragma once
#include "menus/ContextPlain.h"
#include <string>
#include <vector>

class Statistics;

// The career screen that shows the current profile's career record as twelve
// labelled rows: totals, the flight time and five percentages. Built once;
// nothing changes while it is shown.
class ContextCareerStatistics : public ContextPlain {
public:
    // The rows stand this far apart, the first at this height.
    static constexpr float ROW_STEP = 30.0f;
    static constexpr float FIRST_ROW_Y = 150.0f;
    static constexpr UColor LABEL_COLOR = 0xFFBF80FFu;

    struct Row {
        int labelText;
        std::string value;
    };

    ContextCareerStatistics();
    ~ContextCareerStatistics() override;

    // A label ending 5 units left of the point and its value starting 5 units
    // right of it.
    void addRow(float x, float y, float z, const std::string& label, const std::string& value);

    // The twelve rows of a record, top to bottom.
    static std::vector<Row> rowsFor(const Statistics& career);
};

// Hours (any number of digits), minutes and seconds as "%02d:%02d:%02d".
std::string formatPlayTime(double seconds);
// The score of a record: with billions, all nine digits below the billion.
std::string formatCareerScore(int score, int billions);
// part of whole as "%.2lf%%", 0.00% for an empty whole.
std::string formatPercentage(int part, int whole);
