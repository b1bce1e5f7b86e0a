/*
 * Checks two panel widgets against a null graphics device that counts draws. A titled panel frames
 * its area with the game button texture and draws none of its children. An expanding panel shows a
 * 50-high bar that fades in on hover and opens to full size on a click inside it. Only once open
 * does it tick and draw its children.
 */
#include "app/Global.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menus/ExpandingPanel.h"
#include "menus/TitledPanel.h"
#include "platform/NullGraphicsDevice.h"
#include "render/FrameSkin.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "support/StartupFixture.h"
#include "support/TestFont.h"
#include <gtest/gtest.h>

namespace {
// A child that counts its ticks and draws.
class Counter : public QelBase {
public:
    void tick(double, double) override { ++ticks; }
    void render() override { ++renders; }
    int ticks = 0;
    int renders = 0;
};
}

class PanelTest : public StartupFixture {
protected:
    void SetUp() override
    {
        startGlobal();
        makeResourceRoot();
        button = addFrameTexture("gui-game-button");
        global->fontMedium = makeTestFont(temp, *global->resourceRoot);
        qel->currentContext = &screen;
    }
    void TearDown() override
    {
        qel->currentContext = nullptr;
        StartupFixture::TearDown();
    }
    // Moves the mouse and presses the left button in one poll, without ticking anything; the panel
    // sees the press on its next tick.
    void clickAt(float x, float y)
    {
        screen.mousePosition = {x, y, 0.0f};
        qel->pQelInput->setMouseButtonState(0, true);
        qel->pQelInput->poll();
    }
    Texture* button = nullptr;
    Context screen;
};

TEST_F(PanelTest, TitledPanelFramesItsArea)
{
    // The arguments are position x, y and z, then caption, width, height and the lit flag. A lit
    // panel takes the button texture's third frame instead of its first.
    TitledPanel plain(10, 20, 0, "Caption", 300, 60, false);
    TitledPanel lit(0, 0, 0, "Caption", 100, 80, true);
    auto& frame = static_cast<FrameSkin&>(*plain.pSkin);
    EXPECT_EQ(frame.source, button->skins[0].get());
    EXPECT_EQ(static_cast<FrameSkin&>(*lit.pSkin).source, button->skins[2].get());
    EXPECT_FLOAT_EQ(frame.width, 300);
    EXPECT_FLOAT_EQ(frame.height, 60);
    EXPECT_EQ(frame.borderLeft, 25);
    EXPECT_EQ(frame.borderTop, 20);
    EXPECT_EQ(frame.borderBottom, 20);
    EXPECT_EQ(frame.borderRight, 25);
    EXPECT_EQ(plain.position, (Vector3{10, 20, 0}));
    auto* child = new Counter;
    plain.addChild(child);
    int before = device->draws;
    plain.render();
    EXPECT_GT(device->draws, before) << "the frame and its caption";
    EXPECT_EQ(child->renders, 0) << "a titled panel draws no children";
}

TEST_F(PanelTest, ExpandingPanelOpensOnceOnAClick)
{
    ExpandingPanel panel(0, 100, 0, "More", 200, 300, false);
    auto* child = new Counter;
    panel.addChild(child);
    // Opened, the panel's top is 100 + 300 / 2 = 250. The 50-high bar centred at 225 has the same
    // top edge.
    EXPECT_EQ(panel.position, (Vector3{0, 225, 0})) << "the bar's top edge is the opened panel's";
    EXPECT_FLOAT_EQ(panel.pSkin->height, 50);

    screen.mousePosition = {0, 225, 0};
    // Hover raises expandFade at 4 per second, so 0.1 s gives 0.4. Then 0.05 s away from the bar
    // takes it back to 0.2.
    panel.tick(0.0, 0.1);
    EXPECT_TRUE(panel.bHovered);
    EXPECT_NEAR(panel.expandFade, 0.4, 1e-9);
    screen.mousePosition = {0, 0, 0};
    panel.tick(0.0, 0.05);
    EXPECT_FALSE(panel.bHovered);
    EXPECT_NEAR(panel.expandFade, 0.2, 1e-9);
    // (0, 0) lies below the bar, which spans y 200 to 250, so the press does not open it.
    clickAt(0, 0);
    panel.tick(0.0, 0.0);
    EXPECT_FALSE(panel.bExpanded) << "a click beside the bar";
    panel.render();
    EXPECT_EQ(child->ticks, 0);
    EXPECT_EQ(child->renders, 0) << "children wait until the panel opens";

    qel->pQelInput->setMouseButtonState(0, false);
    qel->pQelInput->poll();
    // (90, 240) is inside the 200-wide bar: within 100 of its centre and between 200 and 250. The
    // panel therefore opens at its full position and size.
    clickAt(90, 240);
    panel.tick(0.0, 0.0);
    ASSERT_TRUE(panel.bExpanded);
    EXPECT_EQ(panel.position, (Vector3{0, 100, 0}));
    EXPECT_FLOAT_EQ(panel.pSkin->height, 300);
    EXPECT_FLOAT_EQ(panel.pSkin->width, 200);
    panel.tick(0.0, 0.1);
    panel.render();
    EXPECT_EQ(child->ticks, 1);
    EXPECT_EQ(child->renders, 1);
}
