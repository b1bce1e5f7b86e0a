#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menus/MenuItemChooser.h"
#include "menus/MenuItemRadio.h"
#include "menus/MenuItemTextChooser.h"
#include "menus/MenuItemToggle.h"
#include "menus/SettingsScreenLayout.h"
#include "platform/NullGraphicsDevice.h"
#include "support/MenuFixture.h"
#include "text/Language.h"
#include <gtest/gtest.h>

class MenuItemValueTest : public MenuFixture {
protected:
    // A frame in which the mouse buttons given went down, the widget ticked with
    // the mouse at a world point.
    void press(QelBase& widget, float x, float y, std::initializer_list<int> buttons = {0})
    {
        for (int b : buttons)
            input->setMouseButtonState(b, true);
        input->poll();
        tickWidget(widget, x, y);
        for (int b : buttons)
            input->setMouseButtonState(b, false);
        input->poll();
    }
};

TEST_F(MenuItemValueTest, ToggleFlipsOncePerPressWhileHoveredAndEnabled)
{
    bool value = false;
    MenuItemToggle toggle(100, 0, 0, "Shadows", "", &value);
    struct Step {
        float x;
        std::initializer_list<int> buttons;
        bool bDisabled;
        bool value;
    };
    const Step steps[] = {
        {100, {0}, false, true},
        {100, {0, 1, 2}, false, false}, // several buttons at once: one flip
        {130, {0}, false, false},       // beside the 50-wide box
        {100, {}, false, false},
        {100, {3}, true, false},
        {120, {3}, false, true},
    };
    for (const Step& s : steps) {
        played(clickSound);
        toggle.bDisabled = s.bDisabled;
        press(toggle, s.x, 0, s.buttons);
        EXPECT_EQ(value, s.value) << s.x;
        bool bFlipped = toggle.takeClicked();
        EXPECT_EQ(played(clickSound), bFlipped);
    }
}

// A settings flag is a byte: the box writes 1 and 0 into it as bytes and
// leaves its neighbours alone; a byte the reader let through as another
// non-zero value counts as set and is cleared by one press.
TEST_F(MenuItemValueTest, ToggleFlipsASettingsFlagByteAsAByte)
{
    uint8_t bytes[3] = {0xAA, 0, 0x55};
    MenuItemToggle toggle(100, 0, 0, "Shadows", "", SettingsScreenLayout::flag(bytes[1]));
    EXPECT_FALSE(toggle.isOn());
    press(toggle, 100, 0);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_TRUE(toggle.isOn());
    press(toggle, 100, 0);
    EXPECT_EQ(bytes[1], 0);
    bytes[1] = 7;
    EXPECT_TRUE(toggle.isOn());
    press(toggle, 100, 0);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[0], 0xAA);
    EXPECT_EQ(bytes[2], 0x55);
}

TEST_F(MenuItemValueTest, RadiosShareATargetAndMarkTheChosenOne)
{
    int target = 7;
    MenuItemRadio low(-100, 0, 0, "Low", "", &target, 0);
    MenuItemRadio high(100, 0, 0, "High", "", &target, 1);
    MenuItemRadio alsoHigh(100, 100, 0, "High too", "", &target, 1);
    press(low, 100, 0);
    EXPECT_EQ(target, 7) << "a press beside it";
    press(high, 100, 0);
    EXPECT_EQ(target, 1);
    EXPECT_TRUE(high.takeClicked());
    press(high, 100, 0);
    EXPECT_EQ(target, 1);
    EXPECT_TRUE(high.takeClicked()) << "a click also when the value was there already";
    low.bDisabled = true;
    press(low, -100, 0);
    EXPECT_EQ(target, 1) << "disabled";

    // The mark is one more draw on top of the item, for every radio of the value.
    auto drawsOf = [&](MenuItemRadio& r) {
        int before = device->draws;
        r.render();
        return device->draws - before;
    };
    int marked[] = {drawsOf(high), drawsOf(alsoHigh)};
    target = 5;
    EXPECT_EQ(drawsOf(high), marked[0] - 1) << "no radio holds that value";
    EXPECT_EQ(drawsOf(alsoHigh), marked[1] - 1);
}

TEST_F(MenuItemValueTest, ChooserStepsAtItsArrowsAndClampsEveryPress)
{
    struct Case {
        const char* what;
        int width;
        int minimum, maximum, step;
        int start;
        float x;
        int value;
    };
    // A 256-wide bar at the origin: arrow zones about x = -104 and x = 104,
    // radius 26 (strictly inside).
    const Case cases[] = {
        {"right arrow", 256, 0, 10, 1, 3, 104, 4},
        {"left arrow", 256, 0, 10, 1, 3, -104, 2},
        {"edge of the zone", 256, 0, 10, 1, 3, 104 - 25.9f, 4},
        {"just outside it", 256, 0, 10, 1, 3, 104 - 26, 3},
        {"middle", 256, 0, 10, 1, 3, 0, 3},
        {"middle clamps a value out of range", 256, 0, 10, 1, 42, 0, 10},
        {"at the maximum", 256, 0, 10, 1, 10, 104, 10},
        {"step 2 clamps up", 256, 0, 5, 2, 4, 104, 5},
        {"step 2 from the top", 256, 0, 5, 2, 5, -104, 3},
        {"overlapping zones cancel", 60, 0, 10, 1, 3, 0, 3},
        {"below the minimum", 256, 2, 10, 3, 3, -104, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int value = c.start;
        MenuItemChooser chooser(0, 0, 0, "Detail", "", &value, c.minimum, c.maximum, c.step);
        chooser.setWidth(c.width);
        played(clickSound);
        press(chooser, c.x, 0);
        EXPECT_EQ(value, c.value);
        EXPECT_TRUE(chooser.takeClicked()) << "every press on the bar clicks";
        EXPECT_TRUE(played(clickSound));
        chooser.bDisabled = true;
        press(chooser, c.x, 0);
        EXPECT_EQ(value, c.value) << "disabled";
        EXPECT_FALSE(chooser.takeClicked());
    }
}

TEST_F(MenuItemValueTest, ChooserArrowsShowOnlyWhereTheValueCanMove)
{
    int value = 0;
    MenuItemChooser chooser(0, 0, 0, "Volume", "", &value, 0, 2, 1);
    auto draws = [&] {
        int before = device->draws;
        chooser.render();
        return device->draws - before;
    };
    int cold = draws();
    tickWidget(chooser, 500, 500, 0.1); // not hovered: no fade, no arrows
    EXPECT_EQ(draws(), cold);
    tickWidget(chooser, 0, 0, 0.1);
    int atMinimum = draws();
    value = 1;
    int inMiddle = draws();
    value = 2;
    int atMaximum = draws();
    EXPECT_EQ(atMinimum, atMaximum);
    EXPECT_EQ(inMiddle, atMinimum + 1) << "both arrows in the middle, one at either end";
    chooser.bDisabled = true;
    value = 1;
    EXPECT_LT(draws(), inMiddle) << "a disabled chooser has no arrows (nor hover frame)";
}

TEST_F(MenuItemValueTest, TextChooserShowsTheTextOfItsValue)
{
    // The three texts CONFIRM, YES, NO stand in for a list of choices.
    int value = 1;
    MenuItemTextChooser chooser(0, 0, 0, "Answer", "", &value, 0, 2, 440);
    EXPECT_EQ(chooser.step, 1);
    press(chooser, 104, 0);
    EXPECT_EQ(value, 2);
    press(chooser, 104, 0);
    EXPECT_EQ(value, 2) << "clamped to the maximum";
    // A value from a damaged settings file reads only texts of the chooser's range.
    for (int outside : {-5, 1000000}) {
        value = outside;
        chooser.render();
    }
}
