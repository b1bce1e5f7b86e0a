/*
 * Tests the two player-profile screens: the name-entry dialog and the players list with its Add
 * and Delete buttons. Every test opens a Beneath screen in SetUp, so a closed dialog shows up as
 * the stack's top returning to it, and Beneath's render count shows it is still drawn under the
 * players screen. Input goes through the fixture's typing, key, click and frame helpers, and
 * results are read back from the global profile manager through profileNames and current(). The
 * last test also saves the profiles and reads them back through a fresh ProfileManager.
 */
#include "app/Global.h"
#include "app/ProfileManager.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "menus/ContextEnterName.h"
#include "menus/ContextPlayers.h"
#include "menus/ContextPlain.h"
#include "menus/MenuItemButton.h"
#include "menus/TitledPanel.h"
#include "render/FontQuad.h"
#include "render/TextLabel.h"
#include "support/MainMenuFixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// The screen beneath the dialogs; it counts how often it is drawn.
class Beneath : public ContextPlain {
public:
    void renderContents() override { ++renders; }
    int renders = 0;
};

// Names come back in index order through ContextPlayers::profileName, so a test compares them
// against the order the profiles were made in; the list is empty when no profile exists.
std::vector<std::string> profileNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < global->profileManager.countProfiles(); ++i)
        names.push_back(ContextPlayers::profileName(i));
    return names;
}
}

class PlayersTest : public MainMenuFixture {
protected:
    void SetUp() override
    {
        MainMenuFixture::SetUp();
        // Opened after the fixture's own set-up, so every dialog a test opens lies above it and
        // the tests can assert that the top comes back to it.
        beneath = open(new Beneath);
    }
    // With bEscapeAllowed true, Escape closes the dialog, which the first test relies on between
    // cases; the Enter/OK test passes false.
    ContextEnterName* openEntry(bool bEscapeAllowed) { return open(new ContextEnterName(bEscapeAllowed)); }
    int current() const { return global->profileManager.currentProfile; }
    Beneath* beneath = nullptr;
};

TEST_F(PlayersTest, NameEntryTakesUpToFifteenAllowedCharacters)
{
    // The ASCII backspace code, typed as a character through typeChar like any letter.
    enum { BACKSPACE = 8 };
    struct Case {
        const char* what;
        std::string typed;
        std::string name;
        int pops;
        bool bOkEnabled;
    };
    // One pop plays for each character that is taken and for each backspace that removes one; a
    // refused character plays none. Sixteen x's give fifteen pops and a fifteen-letter name, and
    // "abc" plus a backspace gives 3 + 1 = 4 pops. OK stays disabled for an empty name and for a
    // name of spaces only.
    const Case cases[] = {
        {"letters and symbols", "Ann-Marie_2!", "Ann-Marie_2!", 12, true},
        {"a sixteenth character is refused silently", std::string(16, 'x'), std::string(15, 'x'), 15, true},
        {"no grave accent, no tilde", "a`~b", "ab", 2, true},
        {"spaces only cannot be confirmed", "   ", "   ", 3, false},
        {"backspace removes the last", std::string("abc") + char(BACKSPACE), "ab", 4, true},
        {"backspace on nothing plays nothing", std::string(1, char(BACKSPACE)), "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContextEnterName* entry = openEntry(true);
        // The dialog pops once as it opens, before anything is typed, so the count below covers
        // only the typed characters.
        ASSERT_TRUE(played(popSound)) << "on opening";
        int pops = 0;
        for (char ch : c.typed) {
            typeChar(ch);
            pops += played(popSound);
        }
        EXPECT_EQ(entry->name, c.name);
        EXPECT_EQ(pops, c.pops);
        EXPECT_EQ(entry->pOkButton->bDisabled, !c.bOkEnabled);
        // Escape closes each case's dialog, so the next case opens a fresh one on Beneath, and the
        // check after the loop confirms that no profile was made.
        tapKey(DIK_ESCAPE);
        frame();
        ASSERT_EQ(stack->getTop(), beneath);
    }
    EXPECT_EQ(global->profileManager.countProfiles(), 0) << "Escape creates nothing";
}

TEST_F(PlayersTest, NameIsCentredWithABlinkingCursor)
{
    ContextEnterName* entry = openEntry(true);
    typeText("abc");
    // The label sits at minus half the width of the text with its cursor, using integer division.
    // Because the width always includes the cursor, the position stays the same whether the cursor
    // is shown or not, which the loop checks on every frame.
    int width = font->measureText("abc_").width;
    std::vector<std::string> shown;
    // Four frames of 1/16 s span a quarter second, and the cursor is expected in exactly two of
    // them.
    for (int i = 0; i < 4; ++i) {
        frame(1.0 / 16.0);
        shown.push_back(entry->pNameLabel->text);
        EXPECT_EQ(entry->pNameLabel->position, (Vector3{static_cast<float>(-(width / 2)), 50, 0}));
    }
    int withCursor = 0;
    for (const std::string& s : shown) {
        EXPECT_TRUE(s == "abc" || s == "abc_") << s;
        withCursor += s == "abc_";
    }
    EXPECT_EQ(withCursor, 2) << "on for an eighth of a second in every quarter";
}

TEST_F(PlayersTest, EnterOrOkCreatesTheTrimmedProfile)
{
    // Hints are cleared before each creation and expected back on afterwards, so creating a
    // profile switches hints on.
    global->settings.bShowHints = 0;
    for (bool bByClick : {false, true}) {
        SCOPED_TRACE(bByClick ? "OK" : "Enter");
        ContextEnterName* entry = openEntry(false);
        // The padded name " Bo b " is trimmed at both ends to "Bo b", and its inner space is kept.
        typeText(bByClick ? " Bo b " : "Al");
        if (bByClick)
            click(*entry->pOkButton);
        else
            tapKey(DIK_RETURN);
        frame();
        EXPECT_EQ(stack->getTop(), beneath);
        EXPECT_EQ(global->settings.bShowHints, 1);
    }
    EXPECT_EQ(profileNames(), (std::vector<std::string>{"Al", "Bo b"}));
    EXPECT_EQ(current(), 1) << "the new profile is current";
}

TEST_F(PlayersTest, PlayersScreenListsSelectsAddsAndDeletes)
{
    addProfiles({"A", "B", "C"});
    global->profileManager.currentProfile = 0;
    ContextPlayers* players = open(new ContextPlayers);
    EXPECT_TRUE(played(popSound));
    auto* panel = static_cast<TitledPanel*>(players->firstChild);
    EXPECT_EQ(panel->caption, "Players");
    EXPECT_EQ(players->pAddButton->position, (Vector3{-160, -128, 0}));
    EXPECT_EQ(players->pDeleteButton->confirmText, "Are you sure?");

    // Rows: A above y 120, B above 90, C above 60; 300 units wide.
    struct Click {
        float x, y;
        int current;
    };
    // Row bounds leave out their lower y and the right x. (0, 90) picks C, not B, while (0, 60)
    // and (150, 105) hit no row and leave the current profile as it was. (-150, 61) and (149, 150)
    // still fall inside rows.
    const Click clicks[] = {{0, 100, 1}, {-150, 61, 2}, {149, 150, 0}, {-151, 140, 0},
                            {150, 105, 0}, {0, 91, 1}, {0, 90, 2}, {0, 60, 2}};
    for (const Click& c : clicks) {
        clickAt(c.x, c.y);
        frame();
        EXPECT_EQ(current(), c.current) << c.x << ", " << c.y;
    }

    // The current profile is 2 here, so the click on A at y 130 is a change of profile and must
    // reset the high-score slot.
    global->profileManager.newHighScoreSlot = 4;
    clickAt(0, 130);
    frame();
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(global->profileManager.newHighScoreSlot, -1) << "a change of profile";

    // Add opens an entry dialog that Escape can close. Entering D returns to the players screen,
    // appends D and makes it current at index 3.
    click(*players->pAddButton);
    ASSERT_NE(top<ContextEnterName>(), nullptr);
    EXPECT_TRUE(top<ContextEnterName>()->bEscapeCloses);
    typeText("D");
    tapKey(DIK_RETURN);
    frame();
    ASSERT_EQ(stack->getTop(), players);
    EXPECT_EQ(profileNames(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(current(), 3);

    struct Delete {
        int current;
        bool bYes;
        std::vector<std::string> left;
        int after;
    };
    const Delete deletes[] = {
        {1, false, {"A", "B", "C", "D"}, 1},
        {1, true, {"A", "C", "D"}, 1},   // the next one becomes current
        {2, true, {"A", "C"}, 0},        // the last one: the first becomes current
    };
    // Delete acts on the current profile, so each case sets it first. Refusing the confirmation
    // keeps every name.
    for (const Delete& d : deletes) {
        global->profileManager.currentProfile = d.current;
        click(*players->pDeleteButton);
        answerConfirmation(d.bYes);
        frame();
        ASSERT_EQ(stack->getTop(), players);
        EXPECT_EQ(profileNames(), d.left);
        EXPECT_EQ(current(), d.after);
    }

    // Rendering the stack as a layer must draw Beneath exactly once beneath the players screen.
    int renders = beneath->renders;
    stack->renderAsLayer();
    EXPECT_EQ(renders + 1, beneath->renders) << "the screen beneath stays visible";
}

TEST_F(PlayersTest, ButtonsKeepTheListBetweenOneAndEightProfiles)
{
    struct Case {
        int profiles;
        bool bAddDisabled, bDeleteDisabled;
    };
    // Profiles pile up from case to case and are never deleted, so one manager grows through 1, 2,
    // 7 and 8 profiles. Add is disabled only at 8 and Delete only at 1.
    const Case cases[] = {{1, false, true}, {2, false, false}, {7, false, false}, {8, true, false}};
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profiles);
        // This tops up the list to the case's count, naming each new profile after its index.
        while (global->profileManager.countProfiles() < c.profiles)
            global->profileManager.createProfile(names[global->profileManager.countProfiles()]);
        ContextPlayers* players = open(new ContextPlayers);
        EXPECT_EQ(players->pAddButton->bDisabled, c.bAddDisabled);
        EXPECT_EQ(players->pDeleteButton->bDisabled, c.bDeleteDisabled);
        // Only the disabled buttons are clicked, to show that they open nothing.
        for (MenuItemButton* button : {players->pAddButton, players->pDeleteButton}) {
            if (!button->bDisabled)
                continue;
            click(*button);
            EXPECT_EQ(stack->getTop(), players) << "a disabled button opens nothing";
        }
        tapKey(DIK_ESCAPE);
        frame();
        ASSERT_EQ(stack->getTop(), beneath);
    }
}

TEST_F(PlayersTest, ProfilesMadeAndDeletedOnTheScreensReachTheProfileFile)
{
    addProfiles({"Keep", "Drop"});
    ContextPlayers* players = open(new ContextPlayers);
    click(*players->pAddButton);
    typeText("New");
    tapKey(DIK_RETURN);
    frame();
    // After the add, New is current at index 2; Drop at index 1 is made current so that it is the
    // one deleted.
    global->profileManager.currentProfile = 1;
    click(*players->pDeleteButton);
    answerConfirmation(true);
    frame();
    ASSERT_TRUE(global->profileManager.save());

    // Deleting Drop moves New to index 1 and makes it current, so the re-read file must hold Keep
    // and New with current index 1.
    ProfileManager reread;
    EXPECT_EQ(reread.countProfiles(), 2);
    EXPECT_STREQ(reread.profiles[0].profileName, "Keep");
    EXPECT_STREQ(reread.profiles[1].profileName, "New");
    EXPECT_EQ(reread.currentProfile, 1);
}
