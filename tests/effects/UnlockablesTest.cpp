/*
 * Tests the career unlockables screen and its item panels. A panel's state and child widgets
 * follow the profile's key count and bought flags, and buying spends keys and switches the item
 * on. The screen builds a horizontal strip of panels 250 units apart and scrolls a camera along
 * it, with left and right arrows that clamp the selection. Its static keepOneEngineColor keeps at
 * most one of the three engine colour slots enabled, using the before state to tell which one was
 * just switched on.
 */
#include "app/Global.h"
#include "app/ProfileData.h"
#include "effects/ContextCareerUnlockables.h"
#include "effects/UnlockablePanel.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemTextChooser.h"
#include "render/Camera.h"
#include "render/TextLabel.h"
#include "support/CareerFixture.h"
#include <gtest/gtest.h>

namespace {
// Searches only direct children, in sibling order, and returns the first of type T, or null if
// there is none.
template <class T>
T* childOf(const QelBase& node)
{
    for (BasicLink* c = node.firstChild; c; c = c->nextSibling)
        if (auto* t = dynamic_cast<T*>(c))
            return t;
    return nullptr;
}

// Profile slots of the three engine colours. GREEN is the lowest index, so it wins a tie between
// newly enabled colours.
constexpr int ORANGE = 18;
constexpr int BLUE = 19;
constexpr int GREEN = 17;
}

class UnlockablesTest : public CareerFixture {
protected:
    // The heap screen is handed to the fixture's context stack; the test keeps only a raw pointer
    // and never deletes it.
    ContextCareerUnlockables* open()
    {
        auto* screen = new ContextCareerUnlockables;
        stack->addContext(screen);
        return screen;
    }
    // Steps slot siblings from the strip's first child, so slot must be below the panel count (20
    // on a new profile, the last being slot 19).
    UnlockablePanel* panelAt(ContextCareerUnlockables& screen, int slot)
    {
        BasicLink* c = screen.pStrip->firstChild;
        for (int i = 0; i < slot; ++i)
            c = c->nextSibling;
        return static_cast<UnlockablePanel*>(c);
    }
};

// What the panel offers follows the wallet and the bought flag.
TEST_F(UnlockablesTest, PanelOffersWhatTheProgressAllows)
{
    struct Case {
        int keys;
        bool bBought;
        int state;
    };
    // Price is 50: 49 keys is one short (state 1), 50 or more can buy (state 2), and bought (state
    // 3) wins whatever the wallet holds.
    const Case cases[] = {{0, false, 1}, {49, false, 1}, {50, false, 2}, {900, false, 2}, {0, true, 3}, {50, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys << " keys, bought " << c.bBought);
        profile().keysHeld.set(c.keys);
        profile().unlocked[3] = c.bBought;
        // Item index 3 matches the unlocked[3] flag set above; the last argument, 50, is the
        // price.
        UnlockablePanel panel(0, 20, 0, "Progress indicator", "Shows % damage done for each wave.", 3, 50);
        tickWidget(panel, 500, 500);
        EXPECT_EQ(panel.state, c.state);
        // Only the buyable state has an unlock button, and only the bought state has an on/off
        // chooser.
        EXPECT_EQ(panel.unlockButton != nullptr, c.state == 2);
        EXPECT_EQ(childOf<MenuItemTextChooser>(panel) != nullptr, c.state == 3);
        std::string text = textUnder(panel);
        EXPECT_NE(text.find("Progress indicator"), std::string::npos);
        // The price text appears in both unbought states and disappears once bought.
        EXPECT_EQ(text.find("\x0F 50") != std::string::npos, c.state != 3) << "the price until bought";
    }
}

TEST_F(UnlockablesTest, UnlockSpendsTheKeysAndSwitchesTheItemOn)
{
    // 60 keys against a price of 50 leaves 10 after buying.
    profile().keysHeld.set(60);
    UnlockablePanel panel(0, 20, 0, "Mine bombs", "Launches mine bombs instead of missiles.", 5, 50);
    tickWidget(panel, 500, 500);
    ASSERT_NE(panel.unlockButton, nullptr);
    panel.unlockButton->click();
    tickWidget(panel, 500, 500);
    EXPECT_EQ(profile().keysHeld.get(), 10);
    EXPECT_EQ(profile().unlocked[5], 1);
    EXPECT_EQ(profile().unlockEnabled[5], 1);
    EXPECT_TRUE(played(keySound));
    // The third tick is where the panel is expected to show the bought state and its chooser.
    tickWidget(panel, 500, 500);
    EXPECT_EQ(panel.state, UnlockablePanel::STATE_BOUGHT);
    auto* chooser = childOf<MenuItemTextChooser>(panel);
    ASSERT_NE(chooser, nullptr);
    // The chooser points straight at the profile slot, so toggling it edits unlockEnabled[5] with
    // no copy step.
    EXPECT_EQ(chooser->pValue, &profile().unlockEnabled[5]);
    EXPECT_EQ(chooser->firstTextId, 446) << "Off and On";
    EXPECT_EQ(profile().keysHeld.get(), 10) << "paid once";
}

TEST_F(UnlockablesTest, AtMostOneEngineColourIsOn)
{
    struct Case {
        const char* name;
        std::vector<int> before;
        std::vector<int> now;
        std::vector<int> after;
    };
    // Before is the previous enabled set and now the current one. A colour on now but not before
    // takes over; with none new the set is left as it is, even two at once.
    const Case cases[] = {
        {"blue switched on over orange", {ORANGE}, {ORANGE, BLUE}, {BLUE}},
        {"all off stays off", {ORANGE}, {}, {}},
        {"two at once: the lowest slot wins", {}, {BLUE, GREEN}, {GREEN}},
        {"nothing new changes nothing", {GREEN, ORANGE}, {GREEN, ORANGE}, {GREEN, ORANGE}},
    };
    for (const Case& c : cases) {
        int before[ProfileData::UNLOCKABLES] = {};
        int enabled[ProfileData::UNLOCKABLES] = {};
        for (int i : c.before)
            before[i] = 1;
        for (int i : c.now)
            enabled[i] = 1;
        // Slot 4 is not an engine colour; setting it checks that only colour slots are touched.
        enabled[4] = 1;
        ContextCareerUnlockables::keepOneEngineColor(enabled, before);
        for (int colour : ContextCareerUnlockables::ENGINE_COLORS) {
            bool bOn = std::find(c.after.begin(), c.after.end(), colour) != c.after.end();
            EXPECT_EQ(enabled[colour], bOn ? 1 : 0) << c.name << ", slot " << colour;
        }
        EXPECT_EQ(enabled[4], 1) << c.name << ": other items are left alone";
    }
}

// A new profile: the strip slides in from the right and rests on the three
// engine colours, none affordable, nothing bought.
TEST_F(UnlockablesTest, ANewProfileOpensOnTheEngineColours)
{
    ContextCareerUnlockables* screen = open();
    // Starts one panel width, -250, to the left and animates toward the selected panel.
    EXPECT_FLOAT_EQ(screen->scroll.value, -250.0f);
    EXPECT_EQ(screen->selectedIndex, 1);
    frame();
    float first = screen->pStrip->pCamera->position.x;
    EXPECT_GT(first, -250.0f);
    run(1.0);
    // The camera settles on selectedIndex 1 at 1 x 250, so panels 0 to 2 at x 0, 250 and 500 are
    // in view.
    EXPECT_FLOAT_EQ(screen->pStrip->pCamera->position.x, 250.0f);
    EXPECT_FLOAT_EQ(screen->pStrip->pCamera->lookTarget.x, 250.0f);
    // Index 1 is the lowest selectable, so the left arrow starts disabled.
    EXPECT_TRUE(screen->pLeftButton->bDisabled);
    EXPECT_FALSE(screen->pRightButton->bDisabled);
    EXPECT_EQ(ContextCareerUnlockables::countBought(profile()), 0);
    const int firstSlots[] = {ORANGE, BLUE, GREEN};
    for (int slot = 0; slot < 3; ++slot) {
        UnlockablePanel* panel = panelAt(*screen, slot);
        EXPECT_EQ(panel->unlockableIndex, firstSlots[slot]);
        EXPECT_FLOAT_EQ(panel->position.x, 250.0f * slot);
        EXPECT_FLOAT_EQ(panel->position.y, 20.0f);
        EXPECT_EQ(panel->state, UnlockablePanel::STATE_UNAFFORDABLE);
    }
    EXPECT_EQ(panelAt(*screen, 19)->cost, 1000);
    EXPECT_EQ(panelAt(*screen, 19)->itemName, "Zuvavavuro Zudaraduz");
}

// Buying an engine colour on the screen switches it on, which switches off
// the colour that was on.
TEST_F(UnlockablesTest, BuyingAnEngineColourSwitchesTheOtherOff)
{
    // Blue is already bought and on; orange costs 10, so 1234 becomes 1224.
    profile().keysHeld.set(1234);
    profile().unlocked[BLUE] = 1;
    profile().unlockEnabled[BLUE] = 1;
    ContextCareerUnlockables* screen = open();
    run(1.0);
    UnlockablePanel* orange = panelAt(*screen, 0);
    ASSERT_NE(orange->unlockButton, nullptr);
    // With the camera on x 250, panel 0 at x 0 sits 250 left of centre; the click lands 130 below
    // its y of 20, where the test expects orange's unlock button.
    clickAt(-250.0f, 20.0f - 130.0f);
    EXPECT_EQ(profile().keysHeld.get(), 1224);
    EXPECT_EQ(profile().unlockEnabled[ORANGE], 1);
    EXPECT_EQ(profile().unlockEnabled[BLUE], 0) << "in the same frame";
    EXPECT_EQ(ContextCareerUnlockables::countBought(profile()), 2);
    frame();
    // The panel picks up its bought state on the following frame, not in the click.
    EXPECT_EQ(orange->state, UnlockablePanel::STATE_BOUGHT);
}

TEST_F(UnlockablesTest, ArrowsStopAtTheEnds)
{
    ContextCareerUnlockables* screen = open();
    frame();
    // Thirty clicks is more than enough. For 20 panels the selection is clamped to 1 through 18,
    // one in from each end.
    for (int i = 0; i < 30; ++i)
        screen->pRightButton->click(), frame();
    EXPECT_EQ(screen->selectedIndex, 18);
    EXPECT_TRUE(screen->pRightButton->bDisabled);
    run(1.0);
    // 250 x 18 = 4500 once the scroll has settled.
    EXPECT_FLOAT_EQ(screen->scroll.value, 250.0f * 18);
    // Direct selection clamps too: -4 becomes 1 and 40 becomes 18.
    screen->select(-4);
    EXPECT_EQ(screen->selectedIndex, 1);
    screen->select(40);
    EXPECT_EQ(screen->selectedIndex, 18);
}
