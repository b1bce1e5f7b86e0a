/*
 * Tests MessageArea in its two modes. In letter mode each symbol becomes a MessageLetter that
 * flies in after its own delay, holds, then flies out and removes itself. Letters are placed by
 * the alignment flags and the font's line height, and a new message replaces the old one. In label
 * mode the whole text becomes one fading TextLabel.
 */
#include "app/Global.h"
#include "effects/MessageArea.h"
#include "effects/MessageLetter.h"
#include "render/FontQuad.h"
#include "render/Skin.h"
#include "render/TextLabel.h"
#include "support/SceneFixture.h"
#include <vector>

namespace {
// The alpha is the top byte of the packed colour.
uint32_t alphaOf(const Renderable& r) { return r.color >> 24; }
}

class MessageAreaTest : public SceneFixture {};

TEST_F(MessageAreaTest, LettersFlyInOneAfterAnotherAndLeaveAtTheirEnd)
{
    MessageArea area(global->fontLarge, 0.0f, 0.0f, 0.0f, true, 0);
    area.addMessage("ABCDE FGHI", 3.0);
    auto letters = liveChildren<MessageLetter>(area);
    ASSERT_EQ(letters.size(), 10u) << "one letter a symbol, the space too";
    EXPECT_DOUBLE_EQ(letters[3]->delay, 0.3);
    EXPECT_EQ(letters[5]->pSkin, nullptr) << "the space has no glyph";
    EXPECT_GT(letters[1]->baseX, letters[0]->baseX);

    struct Case {
        double age;
        float shift;
        uint32_t alpha;
    };
    // Letter 3: starts at 0.3 s, settles at 0.55 s, leaves from 3.05 s, gone after 3.3 s.
    const Case cases[] = {
        {0.2, 64.0f, 0},
        {0.425, 16.0f, 191},
        {1.0, 0.0f, 255},
        {3.175, -16.0f - 7.0f * 0.25f * letters[3]->pSkin->width, 191},
    };
    MessageLetter* letter = letters[3];
    for (const Case& c : cases) {
        // The test sets the letter's age directly and ticks with zero time, so the letter's pose
        // depends on its age alone.
        letter->timeInState = c.age;
        letter->tick(0.0, 0.0);
        EXPECT_NEAR(letter->position.x - letter->baseX, c.shift, 1e-3) << c.age;
        EXPECT_EQ(alphaOf(*letter), c.alpha) << c.age;
    }
    letter->timeInState = 3.31;
    letter->tick(0.0, 0.0);
    EXPECT_TRUE(letter->bRemoved);
}

TEST_F(MessageAreaTest, LayoutFollowsTheAlignmentAndANewMessageReplacesTheOld)
{
    FontQuad* font = global->fontLarge;
    MessageArea area(font, 0.0f, -100.0f, 0.0f, true, MessageArea::ALIGN_CENTRE_X | MessageArea::ALIGN_BOTTOM);
    area.addMessage("AB|C", 2.0);
    auto letters = liveChildren<MessageLetter>(area);
    ASSERT_EQ(letters.size(), 3u) << "the line break is no letter";
    // The line step is maxHeight × 1.25 with the fraction dropped. A two-line block is one step
    // plus one line's height.
    float lineStep = static_cast<float>(static_cast<int>(font->maxHeight * 1.25));
    float blockHeight = lineStep + static_cast<float>(font->maxHeight);
    EXPECT_FLOAT_EQ(letters[0]->baseY, -100.0f + blockHeight) << "the block's bottom on the anchor";
    EXPECT_FLOAT_EQ(letters[2]->baseY, -100.0f + blockHeight - lineStep);
    int width = font->measureText("C").width;
    // Centred on x = 0: the line starts at minus half its width, using integer division.
    EXPECT_FLOAT_EQ(letters[2]->baseX, static_cast<float>(-(width / 2)));
    EXPECT_DOUBLE_EQ(letters[2]->delay, 2.0 / 4.0) << "the break counts in the pace";

    area.addMessage("XYZ", 1.0);
    EXPECT_EQ(liveChildren<MessageLetter>(area).size(), 3u);
    // An empty message clears every child, and the next tick removes the empty area.
    area.addMessage("", 1.0);
    EXPECT_EQ(area.firstChild, nullptr);
    area.tick(0.0, 0.0);
    EXPECT_TRUE(area.bRemoved) << "an empty area removes itself";
}

TEST_F(MessageAreaTest, LabelModeShowsOneFadingLabelPerRun)
{
    // Passing false selects label mode.
    MessageArea area(global->fontSmall, 10.0f, 20.0f, 0.0f, false, 0);
    area.addMessage("Hello there", 4.0);
    auto* label = static_cast<TextLabel*>(area.firstChild);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->nextSibling, nullptr);
    EXPECT_EQ(label->text, "Hello there");
    EXPECT_EQ(label->position, (Vector3{10.0f, 20.0f, 0.0f}));
    EXPECT_DOUBLE_EQ(label->duration, 4.0);
    // A 4 s message fades in over 1 s and fades out over 1 s.
    EXPECT_DOUBLE_EQ(label->fadeInTime, 1.0);
    EXPECT_DOUBLE_EQ(label->fadeOutTime, 1.0);
    EXPECT_FALSE(label->bShadow);
    EXPECT_EQ(label->color, 0xFFFFFFFFu);
}
