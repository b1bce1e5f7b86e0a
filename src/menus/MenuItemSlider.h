#pragma once
#include "menus/MenuItemChooser.h"

// A chooser drawn as a row of bars, one per step of its value, that applies
// the settings at every click so a volume is heard at once.
class MenuItemSlider : public MenuItemChooser {
public:
    MenuItemSlider(float x, float y, float z, const std::string& caption, const std::string& hint, int* value,
                   int minimum, int maximum);
    // The bars from the left of the item; the given point is not used.
    void renderValue(float x, float y, float z) override;
    void onClick() override;

    static constexpr float FIRST_BAR_X = -84.0f;
    static constexpr float BAR_STEP = 7.0f;
};
