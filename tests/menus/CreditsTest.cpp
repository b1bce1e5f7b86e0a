/*
 * Checks the credits crawl. ContextCredits turns each credit entry into TextLabels under pLines
 * and moves a cursor down one line step per entry. It then lifts the whole group, while alphaAt
 * fades each label in near the bottom of the view and out near the top. Labels that climb far
 * enough past the top are removed. ContextCreditsScreen puts the crawl and a corner label over the
 * menu background, and closes on a key, a mouse button, or when its running time ends.
 */
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menus/ContextCredits.h"
#include "menus/ContextCreditsScreen.h"
#include "menus/ContextMenuBackground.h"
#include "render/Camera.h"
#include "render/FontQuad.h"
#include "render/TextLabel.h"
#include "support/FrontEndFixture.h"
#include <gtest/gtest.h>
#include <vector>

// The test font: glyphs 6 x 8, so a line is 8 high and every character but
// the space (4) advances 7. The screen is 800 x 600: w = 400, h = 300.
class CreditsTest : public FrontEndFixture {
protected:
    // Every child of pLines is a TextLabel, so the cast holds; the list keeps the order of
    // creation.
    std::vector<TextLabel*> labels(const ContextCredits& crawl)
    {
        std::vector<TextLabel*> out;
        for (BasicLink* l = crawl.pLines->firstChild; l; l = l->nextSibling)
            out.push_back(static_cast<TextLabel*>(l));
        return out;
    }
};

TEST_F(CreditsTest, CrawlLooksUpFromBelowTheCentre)
{
    ContextCredits crawl;
    EXPECT_TRUE(crawl.bDeleteWhenDone);
    // The first line starts 32 above the bottom edge of the 600-high view: -300 + 32.
    EXPECT_EQ(crawl.cursorY, -268.0f);
    // The camera sits at y = -h and z = -w and looks at the origin.
    EXPECT_EQ(crawl.pCamera->position, (Vector3{0.0f, -300.0f, -400.0f}));
    EXPECT_EQ(crawl.pCamera->lookTarget, (Vector3{0.0f, 0.0f, 0.0f}));
    // Lines rise 20 units a second.
    EXPECT_EQ(crawl.velocity, (Vector3{0.0f, 20.0f, 0.0f}));
    EXPECT_EQ(crawl.firstChild, crawl.pLines);
    EXPECT_EQ(crawl.lastChild, crawl.pLines);
}

TEST_F(CreditsTest, LinesAndHeadingsLayOutTheirLabels)
{
    struct Label {
        std::string text;
        float x, z;
        UColor colour;
        int alignment;
        bool bShadow;
    };
    struct Case {
        const char* left;
        const char* right;
        int detail;
        std::vector<Label> labels;
    };
    // "ab" and three spaces: 7 + 7 + 3 x 4 = 26 wide (the spaces have no glyph
    // but advance 4; the last symbol's spacing counts).
    const float leftOfAb = -float(global->fontMedium->measureText("ab   ").width);
    const Case cases[] = {
        {"", "", 0, {{"", 0, 0, 0xFFFFFFFF, 5, false}}},
        {"Music", "", 0, {{"Music", 0, 0, 0xFFFFFFFF, 4, false}}},
        {"ab", "cd", 0, {{"ab      cd", leftOfAb, 0, 0xFFFFFFFF, 0x12, false}}},
        {"", "cd", 0, {{"      cd", -float(global->fontMedium->measureText("   ").width), 0, 0xFFFFFFFF, 0x12, false}}},
        {"Music", "", 1, {{"Music", 0, 5, 0xFF808080, 4, false}, {"Music", 0, 0, 0xFFFFFFFF, 4, false}}},
    };
    for (const Case& c : cases) {
        global->settings.detailLevel = c.detail;
        ContextCredits crawl;
        crawl.addLine(c.left, c.right);
        // Each addLine moves the cursor down 8 × 1.15 = 9.2, even for an empty line.
        EXPECT_FLOAT_EQ(crawl.cursorY, -268.0f - 8 * 1.15f) << "a full line, whatever it holds";
        auto made = labels(crawl);
        ASSERT_EQ(made.size(), c.labels.size()) << c.left << "|" << c.right;
        for (size_t i = 0; i < made.size(); ++i) {
            const Label& want = c.labels[i];
            EXPECT_EQ(made[i]->text, want.text);
            EXPECT_EQ(made[i]->position, (Vector3{want.x, -268.0f, want.z})) << want.text;
            EXPECT_EQ(made[i]->color, want.colour) << want.text;
            EXPECT_EQ(made[i]->alignment, want.alignment) << want.text;
            EXPECT_EQ(made[i]->bShadow, want.bShadow) << want.text;
            EXPECT_EQ(made[i]->font, global->fontMedium);
        }
    }

    global->settings.detailLevel = 0;
    ContextCredits crawl;
    crawl.addHeading("THE END");
    auto made = labels(crawl);
    ASSERT_EQ(made.size(), 3u) << "three layers at any detail";
    // A heading always gets three large-font layers at z 10, 5 and 0, and the back two are
    // shadowed.
    const Label layers[] = {{"THE END", 0, 10, 0xFFC0C0C0, 5, true},
                            {"THE END", 0, 5, 0xFF808080, 5, true},
                            {"THE END", 0, 0, 0xFFFFFFFF, 5, false}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(made[i]->position, (Vector3{0.0f, -268.0f, layers[i].z}));
        EXPECT_EQ(made[i]->color, layers[i].colour);
        EXPECT_EQ(made[i]->bShadow, layers[i].bShadow);
        EXPECT_EQ(made[i]->font, global->fontLarge);
        EXPECT_EQ(made[i]->alignment, 5);
    }
    EXPECT_FLOAT_EQ(crawl.cursorY, -268.0f - 8 * 1.15f);
}

TEST_F(CreditsTest, CreditsListHasItsHeadingAndAllLines)
{
    for (int detail : {0, 1}) {
        global->settings.detailLevel = detail;
        ContextCredits crawl;
        crawl.fillCredits();
        auto made = labels(crawl);
        // One heading of three labels plus 141 lines: 3 + 141 = 144 at detail 0, or 3 + 2 × 141 =
        // 285 when each line has a shadow copy; the 142 entries move the cursor.
        EXPECT_EQ(made.size(), detail ? 285u : 144u);
        EXPECT_EQ(made[0]->text, "Quellix");
        EXPECT_EQ(made.back()->text, "      Fridolin Zorvanek");
        EXPECT_NEAR(crawl.cursorY, -268.0f - 8 * 1.15f * 142, 0.01);
        std::vector<std::string> opening;
        // Starts past the heading's three labels and, at detail 1, steps over each shadow copy so
        // only the front labels are read.
        for (size_t i = 3; i < made.size() && opening.size() < 6; i += detail ? 2 : 1)
            opening.push_back(made[i]->text);
        const std::string gap(6, ' ');
        EXPECT_EQ(opening, (std::vector<std::string>{"KELVARO", "", "", "Game Design," + gap + " ",
                                                     "Programming," + gap + " ", "and Artwork" + gap + "Arlo Brannowick"}));
    }
}

TEST_F(CreditsTest, AlphaFollowsTheHeightInTheView)
{
    struct Case {
        float y, top, bottom;
        int alpha;
    };
    // The fade-in starts 32 above the bottom and reaches 255 over 128 units, so -204, 64 units in,
    // gives 127. The fade-out mirrors it over the top 128 units and reaches 0 at the top edge.
    const Case cases[] = {
        {-268, 300, -300, 0},   {-204, 300, -300, 127}, {-140, 300, -300, 255}, {-141, 300, -300, 253},
        {0, 300, -300, 255},    {172, 300, -300, 255},  {236, 300, -300, 127},  {300, 300, -300, 0},
        {320, 300, -300, 0},    {-400, 300, -300, 0},
        // A view lower than 288: the fade-out band reaches below the fade-in band and decides.
        {0, 100, -100, 199},    {-50, 100, -100, 35},
    };
    // In a view from -100 to 100, y = 0 lies in both bands, and the fade-out's 100/128 × 255 → 199
    // wins over the fade-in's 135. At -50, below the fade-out band's start at -28, the fade-in
    // gives 18/128 × 255 → 35.
    for (const Case& c : cases)
        EXPECT_EQ(ContextCredits::alphaAt(c.y, c.top, c.bottom), c.alpha) << c.y << " in " << c.bottom << ".." << c.top;
}

TEST_F(CreditsTest, LinesRiseFadeAndLeave)
{
    global->settings.detailLevel = 0;
    auto* crawl = new ContextCredits;
    crawl->addLine("first", "");
    crawl->addLine("second", "");
    Context* screen = push(new ContextPlain);
    // The crawl ticks as a child of the pushed screen.
    screen->addChild(crawl);
    frame(0.25);
    auto made = labels(*crawl);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_FLOAT_EQ(made[0]->position.y, -263.0f);
    // After 0.25 s the first line is at -263, 5 units into the band: 5 × 255 / 128 → 9.
    EXPECT_EQ(made[0]->color >> 24, 9u) << "5 units into the fade-in band";
    EXPECT_FALSE(made[0]->bDontDraw);
    // The second line starts 9.2 lower, so after rising 5 it is still below -268 and hidden.
    EXPECT_EQ(made[1]->color >> 24, 0u) << "below the fade-in band";
    EXPECT_TRUE(made[1]->bDontDraw);
    run(2.75, 0.25);
    EXPECT_FLOAT_EQ(made[0]->position.y, -208.0f);
    // After 3 s the line is at -208, 60 units in: 60 × 255 / 128 → 119, which is 0x77.
    EXPECT_EQ(made[0]->color, 0x77FFFFFFu) << "60 / 128 of full";
    // Deleted once more than 64 units above the top (y > 364, after 31.6 s).
    run(28.5, 0.25);
    // At 31.5 s the line is at -268 + 630 = 362, not yet past 364; the next frame takes it to 367.
    EXPECT_FALSE(made[0]->bRemoved);
    frame(0.25);
    EXPECT_TRUE(made[0]->bRemoved);
    frame(0.25);
    // A removed label leaves pLines only on the frame after it is flagged.
    EXPECT_EQ(labels(*crawl).size(), 1u);
    run(5.0, 0.25);
    EXPECT_EQ(labels(*crawl).size(), 0u) << "the crawl runs on empty";
    // Running out of labels does not mark the crawl done.
    EXPECT_FALSE(crawl->bDone);
}

TEST_F(CreditsTest, CreditsScreenRunsOverTheMenuBackgroundUntilSkippedOrOver)
{
    global->menuBackground = new ContextMenuBackground;
    struct Case {
        int key;
        int button;
        double until;
    };
    // Primary fire, Escape, a mouse button, or the whole 291 s.
    const Case cases[] = {{57, -1, 0}, {1, -1, 0}, {-1, 2, 0}, {-1, -1, 291.0}};
    for (const Case& c : cases) {
        auto* screen = new ContextCreditsScreen;
        EXPECT_EQ(screen->pUnderLayer, global->menuBackground);
        EXPECT_TRUE(screen->bAnyKeyCloses);
        EXPECT_TRUE(screen->bEscapeCloses);
        auto* version = static_cast<TextLabel*>(screen->firstChild);
        EXPECT_EQ(version->text, "KRT v4.00at");
        // The label sits in the bottom-right corner, 4 in from the right edge (w - 4) and 2 up
        // from the bottom (-h + 2), at half alpha.
        EXPECT_EQ(version->position, (Vector3{396.0f, -298.0f, 0.0f}));
        EXPECT_EQ(version->alignment, 0x28);
        EXPECT_EQ(version->color, 0x80FFFFFFu);
        EXPECT_EQ(screen->lastChild, screen->pCredits);
        ContextPlain below;
        // A plain screen beneath gives the stack something to return to; it lives on the test's
        // stack frame, so it is removed at the end, not deleted.
        push(&below);
        push(screen);
        frame(0.5);
        ASSERT_EQ(stack().getTop(), screen);
        if (c.key >= 0)
            tapKey(c.key, 0.5);
        if (c.button >= 0)
            tapMouse(c.button, 0.5);
        if (c.until > 0) {
            // After the first 0.5 s and 289 more the screen is still up; the next 2.5 s pass the
            // 291 s mark and close it.
            run(289.0, 0.5);
            EXPECT_EQ(stack().getTop(), screen) << "still rising at 289.5 s";
            run(2.5, 0.5);
        }
        EXPECT_EQ(stack().getTop(), &below) << c.key << " " << c.button;
        stack().removeChild(&below);
    }
}
