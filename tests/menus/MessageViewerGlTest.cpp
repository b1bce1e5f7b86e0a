/*
 * Renders the message viewer on the offscreen OpenGL device and samples the middle of the 6 × 8
 * solid test glyph hanging from each line's anchor. SetUp builds a viewer with the lines a, b and
 * c at anchor y = 100, 20 units apart, in 0xFF80C040, and ticks it once. Each case then changes
 * the growth direction, the dimming or the alpha and reads the pixels back.
 */
#include "engine/Qel.h"
#include "menus/MessageViewer.h"
#include "render/Camera.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "support/GlEngineFixture.h"
#include "support/TestFont.h"
#include <gtest/gtest.h>
#include <memory>

// The message viewer's lines as they land on the screen: solid test glyphs,
// 6 x 8, hanging down from each line's anchor.
class MessageViewerGlTest : public GlEngineFixture {
protected:
    static constexpr UColor BACKGROUND = 0xFF000000u;

    void SetUp() override
    {
        // Bilinear filtering is switched off so the sampled glyph pixels are not blended with the
        // background.
        startEngine("bBilinearFilter=No\r\n");
        resources = std::make_unique<QelBase>();
        camera = std::make_unique<Camera>();
        viewer = std::make_unique<MessageViewer>();
        viewer->setFont(makeTestFont(temp, *resources));
        viewer->position = {0.0f, 100.0f, 0.0f};
        viewer->lineStep = -20.0f;
        viewer->color = 0xFF80C040u;
        for (const char* line : {"a", "b", "c"})
            viewer->addMessage(line);
        viewer->tick(0.0, 0.0);
    }
    void TearDown() override
    {
        viewer.reset();
        camera.reset();
        resources.reset();
        GlEngineFixture::TearDown();
    }
    // The middle of the glyph hanging from an anchor at height y.
    uint32_t glyphBelow(float y)
    {
        camera->render();
        qel->pQelGraphics->beginScene();
        qel->pQelGraphics->clear(BACKGROUND);
        viewer->render();
        qel->pQelGraphics->endScene();
        std::vector<uint32_t> pixels = readBack();
        qel->pQelGraphics->flip();
        // Logical y maps to row 300 - y, and the +4 moves halfway down the 8-tall glyph. For
        // example, anchor 100 is read at row 204.
        return pixelAt(pixels, 400, 300 - static_cast<int>(y) + 4);
    }
    void expectColour(float anchorY, uint32_t want, const char* what)
    {
        uint32_t got = glyphBelow(anchorY);
        EXPECT_TRUE(colorNear(got, want, 2)) << what << " at " << anchorY << ": " << colorText(got) << ", want "
                                             << colorText(want);
    }

    std::unique_ptr<QelBase> resources;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<MessageViewer> viewer;
};

TEST_F(MessageViewerGlTest, LinesStackFromTheAnchorInTheViewersColour)
{
    struct Case {
        const char* what;
        bool bGrowUpwards, bDimOlder;
        float alpha;
        float anchors[3]; // oldest first
        uint32_t colours[3];
        float gap;        // between two lines: nothing drawn
    };
    // Dimming and half alpha both halve each channel against black: 0x80C040 becomes 0x406020. The
    // gap samples fall between two glyphs. For example, 90 is read at row 214, below the glyph at
    // rows 200 to 208 and above the one at 220.
    const Case cases[] = {
        {"downwards", false, false, 1.0f, {100, 80, 60}, {0xFF80C040, 0xFF80C040, 0xFF80C040}, 90},
        {"upwards", true, false, 1.0f, {140, 120, 100}, {0xFF80C040, 0xFF80C040, 0xFF80C040}, 130},
        {"older dimmed", false, true, 1.0f, {100, 80, 60}, {0xFF406020, 0xFF406020, 0xFF80C040}, 70},
        {"half faded", false, false, 0.5f, {100, 80, 60}, {0xFF406020, 0xFF406020, 0xFF406020}, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        viewer->bGrowUpwards = c.bGrowUpwards;
        viewer->bDimOlder = c.bDimOlder;
        viewer->alpha = c.alpha;
        for (int i = 0; i < 3; ++i)
            expectColour(c.anchors[i], c.colours[i], "line");
        expectColour(c.gap, BACKGROUND, "gap");
    }
    viewer->bHidden = true;
    expectColour(100, BACKGROUND, "hidden");
}
