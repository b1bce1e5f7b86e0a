/*
 * Drives the Hall of Fame screen against global->settings.highScores: the title and buttons it
 * builds, how row(k) formats a stored record, the pulsing colour of the slot profileManager marks
 * as the last game's, and the reset path through the options screen and its Yes/No box. Records
 * are written straight into the settings, and row() shows them without the screen being reopened.
 */
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "menus/ContextHighScoreOptions.h"
#include "menus/ContextHighScores.h"
#include "menus/MenuItemButton.h"
#include "render/TextLabel.h"
#include "support/MainMenuFixture.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

class HighScoresTest : public MainMenuFixture {
protected:
    void SetUp() override
    {
        MainMenuFixture::SetUp();
        global->profileManager.createProfile("Ann");
        screen = open(new ContextHighScores);
    }
    static void setEntry(int k, const char* name, int score, int level)
    {
        HighScoreEntry& e = global->settings.highScores[k];
        // Zeroing the whole field first keeps a short name terminated; a name as long as the field
        // is copied with no terminator.
        std::memset(e.playerName, 0, sizeof e.playerName);
        std::memcpy(e.playerName, name, std::min(std::strlen(name), sizeof e.playerName));
        e.score = score;
        e.waveReached = level;
    }
    void expectDefaultTable()
    {
        for (int k = 0; k < 10; ++k) {
            // Untouched records give row k the name "...", level 10 - k and a score of (100 - 10k)
            // thousand; for k = 3 that is "7" and "70,000".
            ContextHighScores::Row r = screen->row(k);
            EXPECT_EQ(r.name, "...");
            EXPECT_EQ(r.level, std::to_string(10 - k));
            EXPECT_EQ(r.score, std::to_string(100 - 10 * k) + ",000");
            EXPECT_EQ(r.colour, 0xFFFFFFFFu);
        }
    }
    ContextHighScores* screen = nullptr;
};

TEST_F(HighScoresTest, BuildsTitleAndButtons)
{
    EXPECT_TRUE(screen->bDeleteWhenDone);
    EXPECT_TRUE(screen->bEscapeCloses);
    auto* title = static_cast<TextLabel*>(screen->firstChild);
    EXPECT_EQ(title->text, "Hall of Fame");
    EXPECT_EQ(title->position, (Vector3{0, 250, 0}));
    EXPECT_EQ(title->alignment, 0x15);
    EXPECT_TRUE(title->bShadow);
    auto* ok = static_cast<MenuItemButton*>(title->nextSibling);
    EXPECT_EQ(ok->caption, "OK");
    EXPECT_EQ(ok->position, (Vector3{-300, -250, 0}));
    EXPECT_EQ(screen->pMoreOptionsButton->caption, "More options...");
    EXPECT_EQ(screen->pMoreOptionsButton->position, (Vector3{252, -250, 0}));
    EXPECT_FLOAT_EQ(screen->pMoreOptionsButton->frameWidth(), 256);
}

TEST_F(HighScoresTest, RowsShowTheSettingsTable)
{
    expectDefaultTable();
    setEntry(0, "Victor", 1234567, 121);
    setEntry(1, "Sam", 999, 120);
    setEntry(2, "ABCDEFGHIJKLMNOPQRS", 0, 1); // no terminating zero in the record
    struct Row {
        const char* name;
        const char* level;
        const char* score;
    };
    // A level of 121 shows as WIN, scores get a comma every three digits, and the unterminated
    // name is cut after 16 characters.
    const Row want[] = {
        {"Victor", "WIN", "1,234,567"},
        {"Sam", "120", "999"},
        {"ABCDEFGHIJKLMNOP", "1", "0"},
        {"...", "7", "70,000"},
    };
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ContextHighScores::Row r = screen->row(k);
        EXPECT_EQ(r.name, want[k].name);
        EXPECT_EQ(r.level, want[k].level);
        EXPECT_EQ(r.score, want[k].score);
    }
    screen->renderContents(); // every row drawn, whatever its contents
}

TEST_F(HighScoresTest, TheLastGamesRowPulsesInGreenUntilTheProfileChanges)
{
    // Slot 3 is marked as the last game's, so row 3 pulses while row 2 stays white.
    global->profileManager.newHighScoreSlot = 3;
    // sin(16 t) = 1, 0 and -1 give the light end, the middle and the dark end.
    struct Case {
        double clock;
        UColor colour;
    };
    // quarter = pi / 32, so 16 * quarter = pi / 2, and quarter, 0 and 3 * quarter give sin 1, 0
    // and -1. The middle colour 0xFFA0FF40 lies halfway between 0xFFC0FF80 and 0xFF80FF00, channel
    // by channel.
    const double quarter = std::acos(-1.0) / 32.0;
    const Case cases[] = {{quarter, 0xFFC0FF80u}, {0.0, 0xFFA0FF40u}, {3 * quarter, 0xFF80FF00u}};
    for (const Case& c : cases) {
        screen->totalTime = c.clock;
        screen->tickContents(0.0, 0.0);
        EXPECT_EQ(screen->row(3).colour, c.colour) << c.clock;
        EXPECT_EQ(screen->row(2).colour, 0xFFFFFFFFu);
    }
    // The highlight drops at once when the profile changes, with no tick in between.
    global->profileManager.onCurrentProfileChanged();
    EXPECT_EQ(screen->row(3).colour, 0xFFFFFFFFu);
}

TEST_F(HighScoresTest, ResetClearsTheTableOnlyAfterYes)
{
    click(*screen->pMoreOptionsButton);
    auto* options = top<ContextHighScoreOptions>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->pResetButton->caption, "Reset scores");
    EXPECT_EQ(options->pResetButton->hint, "Clears all high scores");
    EXPECT_EQ(options->pResetButton->position, (Vector3{0, 0, 0}));
    EXPECT_EQ(static_cast<MenuItem*>(options->pResetButton->prevSibling)->position, (Vector3{0, -250, 0}))
        << "OK at the bottom centre";

    // No runs first on a filled record, then Yes on the same record and slot; only Yes beeps,
    // empties the table and sets newHighScoreSlot to -1.
    for (bool bYes : {false, true}) {
        SCOPED_TRACE(bYes ? "Yes" : "No");
        setEntry(0, "Victor", 1234567, 121);
        global->profileManager.newHighScoreSlot = 0;
        click(*options->pResetButton);
        answerConfirmation(bYes);
        ASSERT_EQ(stack->getTop(), options) << "the options stay open";
        EXPECT_EQ(played(beepSound), bYes);
        EXPECT_EQ(screen->row(0).name, bYes ? "..." : "Victor");
        EXPECT_EQ(global->profileManager.newHighScoreSlot, bYes ? -1 : 0);
    }
    // Escape closes the options and returns to the table, which shows the default rows after the
    // reset.
    tapKey(DIK_ESCAPE);
    frame();
    ASSERT_EQ(stack->getTop(), screen);
    expectDefaultTable();
}
