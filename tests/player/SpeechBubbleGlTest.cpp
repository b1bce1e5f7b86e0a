#include "app/Global.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "player/SpeechBubble.h"
#include "render/TextBox.h"
#include "support/GeneratedArchive.h"
#include "support/GlEngineFixture.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

// Speech bubbles drawn with the generated frame and font on the OpenGL device
// of the offscreen driver: every letter must lie on the bubble's body, with
// the body reaching on below the last line. Set KRT_KEEP_SCREENSHOTS to a
// folder to keep the pictures.
class SpeechBubbleGlTest : public GlEngineFixture {
protected:
    static constexpr uint32_t BACKGROUND = 0xFF00FF00u;

    void SetUp() override
    {
        startEngine();
        GeneratedArchive::startGlobal();
        view = new Context;
        qel->currentContext = view;
    }
    void TearDown() override
    {
        qel->currentContext = nullptr;
        delete view;
        delete global;
        global = nullptr;
        GlEngineFixture::TearDown();
    }

    Context* view = nullptr;
};

namespace {

// The green background and its shadow keep their green; the bubble's body and
// rim are purple.
bool onBubble(uint32_t pixel) { return ((pixel >> 8) & 0xFF) < 0xA0; }
bool onBody(uint32_t pixel) { return ((pixel >> 8) & 0xFF) < 0x70; }

}

TEST_F(SpeechBubbleGlTest, EveryLineSitsInsideTheBubblesBody)
{
    const struct {
        const char* file;
        const char* text;
        int lines;
    } cases[] = {
        {"bubble-one-line.bmp", "The Solar System", 1},
        {"bubble-two-lines.bmp", "Vorlens ahead! Rov Uzid, cover me!", 2},
        {"bubble-fries.bmp", "Oh, and a large side of space fries", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto* bubble = new SpeechBubble(0, false);
        bubble->bRemoveWhenDone = false;
        bubble->setText(c.text, 10.0, 200.0f);
        bubble->setPosition(-100.0f, -60.0f, 0.0f);
        view->addChild(bubble);
        ASSERT_NE(bubble->textBox, nullptr);
        int lines = 0;
        for (BasicLink* line = bubble->textBox->firstChild; line; line = line->nextSibling)
            ++lines;
        EXPECT_EQ(lines, c.lines);

        std::vector<uint32_t> withText = drawAlone(*view, BACKGROUND, c.file);
        bubble->textBox.reset();
        std::vector<uint32_t> frameOnly = drawAlone(*view, BACKGROUND, std::string("frame-") + c.file);
        int letters = 0;
        int lowest = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
                if (withText[i] == frameOnly[i])
                    continue;
                ++letters;
                lowest = std::max(lowest, y);
                EXPECT_TRUE(onBubble(frameOnly[i])) << "a letter's pixel off the bubble at " << x << ", " << y;
                if (!onBubble(frameOnly[i]))
                    return;
            }
        EXPECT_GT(letters, 50) << "the text is drawn";
        // Three pixels under the last line the body still shows in every
        // column that holds a letter.
        ASSERT_GE(lowest, 0);
        for (int x = 0; x < width; ++x) {
            bool bLetter = false;
            for (int y = 0; y <= lowest; ++y) {
                size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
                bLetter = bLetter || withText[i] != frameOnly[i];
            }
            if (bLetter)
                EXPECT_TRUE(onBody(pixelAt(frameOnly, x, lowest + 3))) << "under the last line at x = " << x;
        }
        view->removeChild(bubble);
        delete bubble;
    }
}
