/*
 * Tests the main menu built over the fixture's profile store: its logo, greeting panel and
 * buttons, what each button opens, the quit confirmation, the greeting's clickable area, and the
 * forced name entry when the current profile has no name. CountingMainMenu replaces the start
 * action with a counter, so pressing start launches nothing. Screens opened from the menu are
 * pushed over it and closed with Escape, which returns control to the menu beneath.
 */
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menus/ContextCreditsScreen.h"
#include "menus/ContextEnterName.h"
#include "menus/ContextHighScores.h"
#include "menus/ContextMainMenu.h"
#include "menus/ContextMessageBox.h"
#include "menus/ContextPlayers.h"
#include "menus/MenuItemButton.h"
#include "menus/PlayerPanel.h"
#include "menus/TitleLogo.h"
#include "render/TextLabel.h"
#include "support/MainMenuFixture.h"
#include <gtest/gtest.h>
#include <functional>

namespace {
// A main menu that counts its start actions.
class CountingMainMenu : public ContextMainMenu {
public:
    // Because this override only counts, a start press leaves the stack untouched, which the
    // button test checks.
    void onStartGame() override { ++starts; }
    int starts = 0;
};

template <class T> T* childOf(const QelBase& parent)
{
    // Returns the first direct child of dynamic type T, or null; deeper descendants are not
    // searched.
    for (BasicLink* c = parent.firstChild; c; c = c->nextSibling)
        if (auto* t = dynamic_cast<T*>(c))
            return t;
    return nullptr;
}
}

class MainMenuTest : public MainMenuFixture {
protected:
    // The menu on the stack over the profile store as the test leaves it.
    void openMenu()
    {
        menu = open(new CountingMainMenu);
        // The greeting and the hint live inside this panel, not directly in the menu.
        panel = childOf<PlayerPanel>(*menu);
        ASSERT_NE(panel, nullptr);
    }
    CountingMainMenu* menu = nullptr;
    PlayerPanel* panel = nullptr;
};

TEST_F(MainMenuTest, BuildsItsLogoGreetingAndButtons)
{
    addProfiles({"Ann"});
    openMenu();
    EXPECT_TRUE(menu->bDeleteWhenDone);
    EXPECT_TRUE(menu->bConfirmClose);
    auto* logo = childOf<TitleLogo>(*menu);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->position, (Vector3{0, 170, 0}));
    EXPECT_FLOAT_EQ(logo->scale.x, 0.75f);
    struct Button {
        const MenuItemButton* button;
        const char* caption;
        float x, y, width;
    };
    // The four main buttons share x 0 and width 256 and step down by 50 from y = -50; Quit sits at
    // the bottom left and is narrower at 160.
    const Button buttons[] = {
        {menu->pStartButton, "Save the World", 0, -50, 256},
        {menu->pHighScoresButton, "Hall of Fame", 0, -100, 256},
        {menu->pOptionsButton, "Options...", 0, -150, 256},
        {menu->pCreditsButton, "Credits", 0, -200, 256},
        {static_cast<const MenuItemButton*>(menu->lastChild), "\002  Quit", -300, -250, 160},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(b.button->caption, b.caption);
        EXPECT_EQ(b.button->hint, "");
        EXPECT_EQ(b.button->position, (Vector3{b.x, b.y, 0}));
        EXPECT_FLOAT_EQ(b.button->frameWidth(), b.width);
    }
    EXPECT_EQ(panel->pGreeting->text, "Hello, Ann!");
    EXPECT_EQ(panel->pGreeting->position, (Vector3{0, 50, 0}));
    EXPECT_EQ(panel->pGreeting->alignment, 0x105);
    auto* hint = static_cast<TextLabel*>(panel->lastChild);
    EXPECT_EQ(hint->text, "Click here to change players.");
    EXPECT_EQ(hint->position, (Vector3{0, 20, 0}));
    EXPECT_EQ(hint->color, 0xFF604080u);
}

TEST_F(MainMenuTest, ButtonsOpenTheirScreensAndTheMenuWaitsBeneath)
{
    addProfiles({"Ann"});
    openMenu();
    struct Case {
        const char* what;
        // A pointer to member lets one table click each button on the same menu object.
        MenuItemButton* ContextMainMenu::*button;
        std::function<bool(Context*)> isOpened;
        int starts;
    };
    const Case cases[] = {
        {"start: the game's action, nothing here", &ContextMainMenu::pStartButton,
         [this](Context* top) { return top == menu; }, 1},
        {"Hall of Fame", &ContextMainMenu::pHighScoresButton,
         [](Context* top) { return dynamic_cast<ContextHighScores*>(top) != nullptr; }, 0},
        {"credits", &ContextMainMenu::pCreditsButton,
         [](Context* top) { return dynamic_cast<ContextCreditsScreen*>(top) != nullptr; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu->starts = 0;
        click(*(menu->*c.button));
        EXPECT_TRUE(c.isOpened(stack->getTop()));
        EXPECT_EQ(menu->starts, c.starts);
        EXPECT_EQ(stack->firstChild, menu) << "the menu stays at the bottom";
        // Only a pushed screen is closed with Escape; after start the menu is already on top, and
        // Escape there would ask to quit.
        if (stack->getTop() != menu) {
            tapKey(DIK_ESCAPE);
            frame();
        }
        ASSERT_EQ(stack->getTop(), menu);
    }
}

TEST_F(MainMenuTest, QuitOrEscapeAnsweredYesEmptiesTheStack)
{
    addProfiles({"Ann"});
    openMenu();
    tapKey(DIK_ESCAPE);
    frame();
    auto* box = top<ContextMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "Are you sure?");
    // No closes only the box; Yes then removes the menu as well and sets the stack's quit flag.
    answerConfirmation(false);
    EXPECT_EQ(stack->getTop(), menu) << "No returns to the menu";
    tapKey(DIK_ESCAPE);
    frame();
    answerConfirmation(true);
    EXPECT_EQ(stack->getTop(), nullptr);
    EXPECT_TRUE(stack->bQuit);

    // The earlier menu has left the stack, so a new one is opened and bQuit is reset before the
    // Quit button is tried.
    openMenu();
    stack->bQuit = false;
    click(*static_cast<MenuItem*>(menu->lastChild));
    EXPECT_EQ(stack->getTop(), nullptr) << "Quit asks nothing";
    EXPECT_TRUE(stack->bQuit);
}

TEST_F(MainMenuTest, GreetingOpensThePlayersScreenOnlyInsideItsArea)
{
    addProfiles({"Ann"});
    openMenu();
    // The greeting's line is at y = 50; the area reaches 36 units below it.
    struct Case {
        float x, y;
        bool bOpens;
    };
    // The cases bracket the area: x from -100 up to but not including 100, y from 15 up to and
    // including 50.
    const Case cases[] = {
        {0, 50, true}, {-100, 30, true}, {99, 15, true},
        {100, 30, false}, {-101, 30, false}, {0, 51, false}, {0, 14, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        clickAt(c.x, c.y);
        frame();
        EXPECT_EQ(top<ContextPlayers>() != nullptr, c.bOpens);
        if (top<ContextPlayers>()) {
            tapKey(DIK_ESCAPE);
            frame();
        }
        ASSERT_EQ(stack->getTop(), menu);
    }

    // The button goes down above the greeting and the pointer then moves into it; two frames show
    // that arriving with a held button is not a click.
    pointAt(0, 100);
    input->setMouseButtonState(0, true);
    frame();
    pointAt(0, 40);
    frame();
    frame();
    EXPECT_EQ(stack->getTop(), menu) << "a button held while the pointer moves on";
    EXPECT_EQ(panel->pGreeting->color, 0xFFFFFFFFu) << "white while hovered";
    input->setMouseButtonState(0, false);
    pointAt(0, 100);
    frame();
    // Once the pointer leaves, the greeting returns to its resting colour.
    EXPECT_EQ(panel->pGreeting->color, 0xFFBF80FFu);
}

TEST_F(MainMenuTest, AnUnnamedProfileGetsItsNameBeforeAnythingElse)
{
    // Hints are cleared first so the test can see that naming the profile turns them back on.
    global->settings.bShowHints = 0;
    openMenu();
    // No profiles were added, so the current profile is unnamed and opening the menu pushes the
    // name entry over it at once.
    auto* entry = top<ContextEnterName>();
    ASSERT_NE(entry, nullptr) << "at once on the first start";
    EXPECT_EQ(global->settings.bUnnamedProfile, 1);
    EXPECT_FALSE(entry->bEscapeCloses);
    tapKey(DIK_ESCAPE);
    frame();
    EXPECT_EQ(stack->getTop(), entry) << "Escape does nothing";
    click(*entry->pOkButton);
    EXPECT_EQ(stack->getTop(), entry) << "no name, no OK";

    typeText("Zed");
    tapKey(DIK_RETURN);
    frame();
    EXPECT_EQ(stack->getTop(), menu);
    EXPECT_EQ(global->settings.bUnnamedProfile, 0);
    EXPECT_EQ(panel->pGreeting->text, "Hello, Zed!");
    EXPECT_EQ(global->settings.bShowHints, 1);

    // A change made on the players screen shows as soon as the menu ticks.
    addProfiles({"Bob"});
    // One frame is enough for the greeting to follow the newly added profile, without the menu
    // being reopened.
    frame();
    EXPECT_EQ(panel->pGreeting->text, "Hello, Bob!");
}
