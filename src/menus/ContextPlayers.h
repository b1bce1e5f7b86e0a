#pragma once
#include "menus/ContextPlain.h"
#include <string>

class MenuItemButton;

// The players screen, a dialog over the main menu: the named profiles as a
// list in which a click makes one current, Add (through the name entry) and
// Delete of the current profile after a confirmation. The list holds at most
// eight profiles and keeps at least one.
class ContextPlayers : public ContextPlain {
public:
    ContextPlayers();
    ~ContextPlayers() override;
    void tickContents(double time, double dt) override;
    // The screen beneath, the children, then the list.
    void renderContents() override;

    static constexpr int MAX_LISTED = 8;
    // Row i spans ROW_TOP - ROW_STEP * i < y <= that + ROW_STEP, and
    // -ROW_HALF_WIDTH <= x < ROW_HALF_WIDTH.
    static constexpr float ROW_TOP = 120.0f;
    static constexpr float ROW_STEP = 30.0f;
    static constexpr float ROW_HALF_WIDTH = 150.0f;

    // Owned as children.
    MenuItemButton* pAddButton = nullptr;
    MenuItemButton* pDeleteButton = nullptr;

    // The bottom of row i.
    static float rowY(int i);
    // The name of profile slot i.
    static std::string profileName(int i);

private:
    MenuItemButton* addButton(float x, const std::string& caption);
    void selectClickedRow();
};
