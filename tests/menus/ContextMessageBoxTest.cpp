/*
 * Checks ContextMessageBox: how its panel is sized from the title, text lines and buttons, where
 * its labels and buttons go, which input answers or closes it, and how it sits over the screen
 * that opened it. Each test first pushes an Opener, then a box created with a pointer to answer.
 * create writes -1 there, a button click writes 0 or 1, and frame() lets the stack act on the
 * close. Opener counts its ticks and renders, so a test can tell whether the screen beneath is
 * paused, drawn, or both.
 */
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/ContextStackServices.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menus/ContextMessageBox.h"
#include "menus/ContextPlain.h"
#include "menus/MenuItemButton.h"
#include "render/ColourMarkup.h"
#include "render/FontQuad.h"
#include "render/Skin.h"
#include "render/TextLabel.h"
#include "support/MenuFixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// A screen that counts its ticks and draws.
class Opener : public ContextPlain {
public:
    // Lets the stack delete the Opener once it is done, which the confirm test relies on to leave
    // the stack empty.
    Opener() { bDeleteWhenDone = true; }
    void tickContents(double time, double dt) override
    {
        ++ticks;
        // Chains to ContextPlain so the screen keeps its normal per-frame work; only the count is
        // added.
        ContextPlain::tickContents(time, dt);
    }
    void renderContents() override { ++renders; }
    int ticks = 0;
    int renders = 0;
};

// A one-character string holding the colour-markup marker, for building text with colour runs.
const std::string MARKER(1, ColourMarkup::MARKER);
}

class ContextMessageBoxTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The stack takes the Opener, and one frame makes it the top before any box opens.
        stack->addContext(opener = new Opener);
        frame();
    }
    ContextMessageBox* open(const std::string& title, const std::string& text, const std::string& b1,
                            const std::string& b2)
    {
        // The box writes its answer through this pointer, so answer must outlive the box.
        auto* box = ContextMessageBox::create(title, text, b1, b2, &answer);
        stack->addContext(box);
        frame();
        return box;
    }
    static std::vector<const TextLabel*> labelsOf(const ContextMessageBox& box)
    {
        std::vector<const TextLabel*> labels;
        // Walks the box's children in order and keeps only the TextLabels, so the title comes
        // first, then each line's runs from left to right and top to bottom.
        for (BasicLink* c = box.firstChild; c; c = c->nextSibling)
            if (auto* label = dynamic_cast<const TextLabel*>(c))
                labels.push_back(label);
        return labels;
    }
    // The first child is the panel, and its skin holds the computed width and height.
    static const Renderable& panelOf(const ContextMessageBox& box) { return static_cast<Renderable&>(*box.firstChild); }

    Opener* opener = nullptr;
    // Starts at 99 so each case can see that create itself resets it to -1.
    int answer = 99;
};

TEST_F(ContextMessageBoxTest, PanelGrowsWithTitleTextAndButtons)
{
    // The test font: 8 high, letters 7 wide; lineStep = int(8 x 1.25) = 10.
    std::string tall = "x";
    // Forty x's split by '|' make forty text lines.
    for (int i = 1; i < 40; ++i)
        tall += "|x";
    EXPECT_EQ(ContextMessageBox().button1Text, "OK") << "the default button";
    struct Case {
        const char* what;
        std::string title, text, b1, b2;
        float width, height;
        bool bAnyKeyCloses;
    };
    // With one OK button and no text the panel is 160 high; the first text line adds 8 and each
    // further line adds the lineStep of 10. Forty lines give 160 + 8 + 39 × 10 = 558, and the
    // width is raised to match that height.
    const Case cases[] = {
        {"only the default OK", "", "", "OK", "", 430, 160, true},
        {"a short title, no buttons", "Hi", "", "", "", 292, 118, true},
        {"two buttons and a line", "", "Are you sure?", "Yes", "No", 430, 168, false},
        {"a wide title", std::string(40, 'w'), "", "", "", 380, 118, true},
        {"never narrower than tall", "", tall, "OK", "", 558, 558, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContextMessageBox* box = ContextMessageBox::create(c.title, c.text, c.b1, c.b2, &answer);
        EXPECT_EQ(answer, -1);
        EXPECT_TRUE(box->bDeleteWhenDone);
        EXPECT_TRUE(box->bEscapeCloses);
        EXPECT_FALSE(box->bConfirmClose);
        // Any key closes the box unless it has two buttons.
        EXPECT_EQ(box->bAnyKeyCloses, c.bAnyKeyCloses);
        EXPECT_FLOAT_EQ(panelOf(*box).pSkin->width, c.width);
        EXPECT_FLOAT_EQ(panelOf(*box).pSkin->height, c.height);
        EXPECT_EQ(box->pButton1 != nullptr, !c.b1.empty());
        EXPECT_EQ(box->pButton2 != nullptr, !c.b2.empty());
        // These boxes are never pushed, so the test deletes each one and resets answer for the
        // next case.
        delete box;
        answer = 99;
    }
}

TEST_F(ContextMessageBoxTest, LinesAreCentredWithTheirColourRunsAndButtonsSitBelow)
{
    // The '|' splits the text into "ab" and a second line, "x" followed by "yy"; the marker run
    // gives "yy" the colour 0xFFFF0000.
    ContextMessageBox* box =
        ContextMessageBox::create("Title", "ab|x" + MARKER + "{FF0000}yy", "Yes", "No", &answer);
    // H = 8 + 10 (title) + 18 (two lines) + 60 (buttons) = 96; the top is at 48.
    struct Label {
        std::string text;
        float x, y;
        UColor colour;
        int alignment;
    };
    // Each line is centred as a whole: "ab" is 14 wide, so it starts at -7; "x" plus "yy" is 21
    // wide and starts at -10, with "yy" one advance of 7 later at -3. Lines step down 10 from the
    // title row.
    const Label want[] = {
        {"Title", 0, 48, 0xFFFFFFFF, 5},
        {"ab", -7, 30, 0xFFFFFFFF, 3},
        {"x", -10, 20, 0xFFFFFFFF, 3},
        {"yy", -3, 20, 0xFFFF0000, 3},
    };
    std::vector<const TextLabel*> labels = labelsOf(*box);
    ASSERT_EQ(labels.size(), std::size(want));
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i]->text, want[i].text);
        EXPECT_EQ(labels[i]->position, (Vector3{want[i].x, want[i].y, 0})) << want[i].text;
        EXPECT_EQ(labels[i]->color, want[i].colour) << want[i].text;
        EXPECT_EQ(labels[i]->alignment, want[i].alignment);
        EXPECT_FALSE(labels[i]->bShadow);
    }
    // Two buttons sit 85 on either side of the centre.
    EXPECT_EQ(box->pButton1->position, (Vector3{-85, -25, 0}));
    EXPECT_EQ(box->pButton2->position, (Vector3{85, -25, 0}));
    EXPECT_FLOAT_EQ(box->pButton1->frameWidth(), 160);
    EXPECT_EQ(box->pButton1->caption, "Yes");
    EXPECT_EQ(box->pButton1->hint, "");
    delete box;

    box = ContextMessageBox::create("", "", "OK", "", &answer);
    // Without a title or text the panel is shorter, so the lone button sits higher than the pair
    // above.
    EXPECT_EQ(box->pButton1->position, (Vector3{0, -5, 0})) << "a single button in the middle";
    delete box;
}

TEST_F(ContextMessageBoxTest, AnswersByButtonOrClosesWithout)
{
    // Fire key of the second player, index 1.
    int fireKey = services->getFireKey(1);
    enum Action { BUTTON1, BUTTON2, CLICK_OUTSIDE, FIRE, ESCAPE };
    struct Case {
        const char* what;
        bool bTwoButtons;
        Action action;
        bool bCloses;
        int answer;
    };
    const Case cases[] = {
        {"OK clicked", false, BUTTON1, true, 0},
        {"one button: a click anywhere", false, CLICK_OUTSIDE, true, -1},
        {"one button: the second player's fire key", false, FIRE, true, -1},
        {"one button: Escape", false, ESCAPE, true, -1},
        {"Yes", true, BUTTON1, true, 0},
        {"No", true, BUTTON2, true, 1},
        {"two buttons: a click outside them", true, CLICK_OUTSIDE, false, -1},
        {"two buttons: a fire key", true, FIRE, false, -1},
        {"two buttons: Escape", true, ESCAPE, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContextMessageBox* box = open("", "Text", c.bTwoButtons ? "Yes" : "OK", c.bTwoButtons ? "No" : "");
        ASSERT_EQ(stack->getTop(), box);
        switch (c.action) {
        case BUTTON1: clickAt(box->pButton1->position.x, box->pButton1->position.y); break;
        case BUTTON2: clickAt(box->pButton2->position.x, box->pButton2->position.y); break;
        case CLICK_OUTSIDE: clickAt(300, 250); break;
        case FIRE: tapKey(fireKey); break;
        case ESCAPE: tapKey(DIK_ESCAPE); break;
        }
        // The answer is written while the input is handled, before the frame that removes the box.
        EXPECT_EQ(answer, c.answer);
        frame();
        EXPECT_EQ(stack->getTop() == opener, c.bCloses);
        // A box that ignored the input is closed with Escape, so each case starts again from the
        // Opener.
        if (!c.bCloses) {
            tapKey(DIK_ESCAPE);
            frame();
        }
        ASSERT_EQ(stack->getTop(), opener);
        EXPECT_FALSE(opener->bDone);
    }
}

TEST_F(ContextMessageBoxTest, OpenerStaysVisibleButStillAndThePopSoundPlaysOnce)
{
    // Reading the flag once clears any earlier pop, so the next check sees only this box's.
    played(popSound);
    ContextMessageBox* first = open("", "First", "OK", "");
    EXPECT_TRUE(played(popSound));
    int ticks = opener->ticks;
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(opener->ticks, ticks) << "the opener does not tick under the box";
    int renders = opener->renders;
    // Drawing the stack as a layer still renders the Opener beneath the box.
    stack->renderAsLayer();
    EXPECT_EQ(opener->renders, renders + 1) << "but it is drawn beneath";

    int second = 5;
    // A second box over the first, with its own answer slot.
    stack->addContext(ContextMessageBox::create("", "Second", "OK", "", &second));
    frame();
    EXPECT_TRUE(played(popSound));
    tapKey(DIK_ESCAPE);
    frame();
    EXPECT_EQ(stack->getTop(), first);
    EXPECT_EQ(second, -1);
    // The pop sound goes with opening a box, not with a box becoming the top again.
    EXPECT_FALSE(played(popSound)) << "not again when the box is the top once more";
    tapKey(DIK_ESCAPE);
    frame();
    // Once both boxes are gone the Opener ticks again.
    EXPECT_GT(opener->ticks, ticks);
}

TEST_F(ContextMessageBoxTest, EscapeOnAConfirmingScreenAsksThroughTheBox)
{
    // With bConfirmClose set, Escape on the Opener opens a Yes/No box instead of closing the
    // screen.
    opener->bConfirmClose = true;
    tapKey(DIK_ESCAPE);
    frame();
    auto* box = dynamic_cast<ContextMessageBox*>(stack->getTop());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Are you sure?");
    EXPECT_EQ(box->button1Text, "Yes");
    EXPECT_EQ(box->button2Text, "No");
    clickAt(box->pButton2->position.x, box->pButton2->position.y);
    frame();
    EXPECT_EQ(stack->getTop(), opener) << "No keeps the screen";

    tapKey(DIK_ESCAPE);
    frame();
    box = dynamic_cast<ContextMessageBox*>(stack->getTop());
    ASSERT_TRUE(box);
    clickAt(box->pButton1->position.x, box->pButton1->position.y);
    // Yes marks the Opener done at once; the next frame removes both, and since the Opener deletes
    // itself the stack ends empty.
    EXPECT_TRUE(opener->bDone) << "Yes closes the screen the box was opened over";
    frame();
    EXPECT_EQ(stack->getTop(), nullptr);
}
