#pragma once
#include "engine/UColor.h"
#include "menus/ContextPlain.h"
#include <string>

class MenuItemButton;

// The Hall of Fame: the ten entries of the settings' high-score table, the
// entry of the last game pulsing in green. It keeps no copy of the table and
// draws what the settings hold in every frame.
class ContextHighScores : public ContextPlain {
public:
    // One line of the table as drawn.
    struct Row {
        std::string name;
        std::string level;
        std::string score;
        UColor colour;
    };

    ContextHighScores();
    ~ContextHighScores() override;
    void tickContents(double time, double dt) override;
    // The children, then the table.
    void renderContents() override;
    // Row k (0 to 9) of the table as it is drawn now.
    Row row(int k) const;

    static constexpr UColor PULSE_FROM = 0xFF80FF00u;
    static constexpr UColor PULSE_TO = 0xFFC0FF80u;
    static constexpr int LEVEL_WON = 121;

    UColor highlightColor = 0xFFFFFFFFu;
    // Owned as a child.
    MenuItemButton* pMoreOptionsButton = nullptr;
};
