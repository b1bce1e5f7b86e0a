/*
 * Tests the controls configuration screen for one key set. Pointing at a binding item and pressing
 * a key rebinds that control in global->settings and clears the same code from any other slot or
 * from the chat key. Text choosers for mouse buttons exist only on the first key set's screen. A
 * slider's draw count is also checked against its value.
 */
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menus/ContextControlsConfig.h"
#include "menus/MenuItemKeyBinding.h"
#include "menus/MenuItemSlider.h"
#include "menus/MenuItemTextChooser.h"
#include "platform/NullGraphicsDevice.h"
#include "render/QelGraphics.h"
#include "support/MenuFixture.h"
#include <gtest/gtest.h>
#include <vector>

namespace {
// Record order: left, right, up, down, fire, alt fire, missile; two key sets each.
constexpr int LEFT = 0, RIGHT = 1, UP = 2, FIRE = 4;
// Index into Settings::keyBindings: slot(UP, 0) is 4 and slot(LEFT, 1) is 1, so seven controls
// fill 14 entries.
int slot(int control, int keySet) { return control * 2 + keySet; }
}

class KeyBindingTest : public MenuFixture {
protected:
    ContextControlsConfig* open(int keySet)
    {
        auto* screen = new ContextControlsConfig(keySet);
        stack->addContext(screen);
        frame();
        return screen;
    }
    template <class Item> std::vector<Item*> itemsOf(Context& screen)
    {
        std::vector<Item*> items;
        for (BasicLink* c = screen.firstChild; c; c = c->nextSibling)
            if (auto* item = dynamic_cast<Item*>(c))
                items.push_back(item);
        return items;
    }
};

TEST_F(KeyBindingTest, APressedKeyBecomesTheBindingAndLeavesNoDuplicate)
{
    Settings& s = global->settings;
    struct Case {
        const char* what;
        int keySet;
        float pointerY;
        int key;
        // The bindings expected to change: slot -> new code; -1 for the chat key.
        std::vector<std::pair<int, int>> changes;
    };
    // Pointer y 150 lies over the up item, -50 over fire and 220 over no item; DIK_UP is up's own
    // binding, so pressing it changes nothing.
    const Case cases[] = {
        {"a free key", 0, 150, DIK_F, {{slot(UP, 0), DIK_F}}},
        {"a key of the same set", 0, 150, DIK_RIGHT, {{slot(RIGHT, 0), 0}, {slot(UP, 0), DIK_RIGHT}}},
        {"a key of the other set", 0, 150, DIK_A, {{slot(LEFT, 1), 0}, {slot(UP, 0), DIK_A}}},
        {"the chat key", 0, -50, DIK_T, {{-1, 0}, {slot(FIRE, 0), DIK_T}}},
        {"the second key set's item", 1, 150, DIK_F, {{slot(UP, 1), DIK_F}}},
        {"a mouse button's code", 0, 150, DIK_MOUSEBUTTON0, {{slot(UP, 0), DIK_MOUSEBUTTON0}}},
        {"its own key again", 0, 150, DIK_UP, {}},
        {"not over an item", 0, 220, DIK_F, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the defaults and compares every slot with that snapshot after only
        // the listed changes are applied.
        s.setDefaults();
        Settings before = s;
        Context* screen = open(c.keySet);
        pointAt(0.0f, c.pointerY);
        frame();
        tapKey(c.key);
        frame();
        for (int i = 0; i < 14; ++i) {
            int want = before.keyBindings[i];
            for (auto [where, code] : c.changes)
                want = where == i ? code : want;
            EXPECT_EQ(s.keyBindings[i], want) << "binding " << i;
        }
        int chat = before.chatKey;
        for (auto [where, code] : c.changes)
            chat = where == -1 ? code : chat;
        EXPECT_EQ(s.chatKey, chat);
        EXPECT_EQ(stack->getTop(), screen);
        // Closing the screen with bDone and a frame leaves the stack empty for the next case.
        screen->bDone = true;
        frame();
    }
}

TEST_F(KeyBindingTest, EscapeOverABindingClosesTheScreenAndKeepsTheBinding)
{
    Settings& s = global->settings;
    int upBefore = s.keyBindings[slot(UP, 0)];
    open(0);
    pointAt(0.0f, 150.0f);
    frame();
    tapKey(DIK_ESCAPE);
    frame();
    EXPECT_EQ(s.keyBindings[slot(UP, 0)], upBefore);
    // With nothing beneath it, the stack's top becomes null once Escape closes the screen.
    EXPECT_EQ(stack->getTop(), nullptr);
}

TEST_F(KeyBindingTest, OnlyTheFirstKeySetChoosesMouseButtons)
{
    Settings& s = global->settings;
    Context* first = open(0);
    EXPECT_EQ(itemsOf<MenuItemKeyBinding>(*first).size(), 7u);
    EXPECT_EQ(itemsOf<MenuItemTextChooser>(*first).size(), 3u);
    // The satellite fire's chooser: its right arrow, 24 inside the 192-wide bar.
    clickAt(192.0f + 72.0f, -100.0f);
    // The chooser writes mouseButtons, not keyBindings, so slot(FIRE + 1, 0) keeps its default
    // key.
    EXPECT_EQ(s.mouseButtons[1], 2);
    EXPECT_EQ(s.keyBindings[slot(FIRE + 1, 0)], DIK_M) << "a different kind of value";
    first->bDone = true;
    frame();
    Context* second = open(1);
    EXPECT_EQ(itemsOf<MenuItemTextChooser>(*second).size(), 0u);
}

TEST_F(KeyBindingTest, SliderDrawsOneBarPerStep)
{
    int value = 0;
    // The slider is bound to value with the range 0 to 24; draws() counts the device's draw calls
    // for one renderValue.
    MenuItemSlider slider(0, 0, 0, "Volume", "", &value, 0, 24);
    auto draws = [&](int v) {
        value = v;
        int before = device->draws;
        slider.renderValue(0, 0, 0);
        return device->draws - before;
    };
    EXPECT_EQ(draws(0), 0);
    int one = draws(1);
    EXPECT_GT(one, 0);
    // Zero draws nothing and 24 costs exactly 24 times the calls of one, so each step adds the
    // same amount of drawing.
    EXPECT_EQ(draws(24), 24 * one);
}
