/*
 * Draws the value as that many bar glyphs spaced BAR_STEP apart from FIRST_BAR_X, and applies the
 * global settings after each click.
 */
#include "menus/MenuItemSlider.h"
#include "app/Global.h"
#include "render/FontQuad.h"

MenuItemSlider::MenuItemSlider(float x, float y, float z, const std::string& captionText, const std::string& hintText,
                               int* value, int minimumIn, int maximumIn)
    : MenuItemChooser(x, y, z, captionText, hintText, value, minimumIn, maximumIn, 1)
{
}

void MenuItemSlider::renderValue(float, float, float)
{
    // A value of zero or less draws no bar.
    for (int i = 0; i < *pValue; ++i) {
        Vector3 at;
        // Example: value 3 draws bars at local x -84, -77 and -70; local2world turns each into the
        // world point at.
        local2world(at, Vector3{FIRST_BAR_X + BAR_STEP * static_cast<float>(i), 0.0f, 0.0f});
        printOnItem(global->fontMedium, at, "|", FONT_CENTRE_X | FONT_CENTRE_Y, colorCurrent, bShadow);
    }
}

// The chooser clicks on every press on the bar, changed value or not.
void MenuItemSlider::onClick()
{
    MenuItem::onClick();
    global->applySettings();
}
