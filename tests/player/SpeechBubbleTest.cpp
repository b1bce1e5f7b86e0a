/*
 * Tests SpeechBubble's timing, frame size, ending, borders and letter count without drawing
 * anything. With a duration of 0, the time shown comes from the number of letters; colour fields
 * and multi-byte letters count as one letter or none, as countCharacters shows. tick counts down
 * remaining until the bubble removes itself.
 */
#include "player/SpeechBubble.h"
#include "render/FrameSkin.h"
#include "render/TextBox.h"
#include "support/SceneFixture.h"
#include <string>

class SpeechBubbleTest : public SceneFixture {};

TEST_F(SpeechBubbleTest, TimeSizeAndEnd)
{
    struct Case {
        std::string text;
        double duration;
        double shown;
    };
    // A duration of 0 asks for a time from the letters. The cases show 10 letters giving 2.5 s and
    // 40 letters giving 4.0 s, while an explicit 6.0 is kept as given.
    const Case cases[] = {
        {"0123456789", 0.0, 2.5},
        {std::string(40, 'x'), 0.0, 4.0},
        {"Hi", 6.0, 6.0},
    };
    for (const Case& c : cases) {
        SpeechBubble bubble(0, false);
        bubble.setText(c.text, c.duration, 0.0f);
        EXPECT_DOUBLE_EQ(bubble.remaining, c.shown) << c.text;
        EXPECT_GE(bubble.pFrame->width, 40.0f);
        EXPECT_GE(bubble.pFrame->height, 40.0f);
        // The frame is the text's width plus 20 and never narrower than 40.
        EXPECT_FLOAT_EQ(bubble.pFrame->width, std::max(40.0f, static_cast<float>(bubble.textBox->width) + 20.0f));
    }

    SpeechBubble bubble(1, true);
    EXPECT_EQ(bubble.textColor, SpeechBubble::HIGHLIGHT_TEXT_COLOUR);
    bubble.setText("Go", 1.0, 0.0f);
    // Two ticks of 0.6 make 1.2 s, which is past the 1.0 s set: the bubble stays after the first
    // tick and is removed after the second.
    bubble.tick(0.0, 0.6);
    EXPECT_FALSE(bubble.bRemoved);
    bubble.tick(0.0, 0.6);
    EXPECT_TRUE(bubble.bRemoved);
    bubble.setText("", 1.0, 0.0f);
    EXPECT_EQ(bubble.remaining, 0.0) << "an empty text hides the bubble";
}

TEST_F(SpeechBubbleTest, FrameBordersAndLettersCounted)
{
    SpeechBubble bubble(0, false);
    EXPECT_EQ(bubble.pFrame->borderLeft, 25);
    EXPECT_EQ(bubble.pFrame->borderTop, 15);
    EXPECT_EQ(bubble.pFrame->borderBottom, 25) << "the tail hangs in the bottom border";
    EXPECT_EQ(bubble.pFrame->borderRight, 15);

    struct Case {
        std::string text;
        int letters;
    };
    // Colour fields count for nothing, and each two-byte sequence counts as one letter, so seven
    // bytes of the third case make five letters.
    const Case cases[] = {
        {"Hello", 5},
        {"\x1E{ff8000}Hot\x1E{ffffff}!", 4},
        {"Gr\xC3\xBC\xC3\x9F" "e", 5},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpeechBubble::countCharacters(c.text), c.letters) << c.text;
    // Thirty letters behind a colour field show for 3 s, not for the bytes' 3.9 s.
    bubble.setText("\x1E{ff8000}" + std::string(30, 'x'), 0.0, 0.0f);
    EXPECT_DOUBLE_EQ(bubble.remaining, 3.0);
}
