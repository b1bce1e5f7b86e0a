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
        EXPECT_FLOAT_EQ(bubble.pFrame->width, std::max(40.0f, static_cast<float>(bubble.textBox->width) + 20.0f));
    }

    SpeechBubble bubble(1, true);
    EXPECT_EQ(bubble.textColor, SpeechBubble::HIGHLIGHT_TEXT_COLOUR);
    bubble.setText("Go", 1.0, 0.0f);
    bubble.tick(0.0, 0.6);
    EXPECT_FALSE(bubble.bRemoved);
    bubble.tick(0.0, 0.6);
    EXPECT_TRUE(bubble.bRemoved);
    bubble.setText("", 1.0, 0.0f);
    EXPECT_EQ(bubble.remaining, 0.0) << "an empty text hides the bubble";
}
