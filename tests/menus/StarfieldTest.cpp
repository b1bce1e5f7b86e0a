/*
 * Tests the scrolling starfield: how its offset drifts and wraps within one tile, how its speed
 * and direction ease toward their targets, which image each style picks, how tiles cover the view,
 * the cases that draw nothing or a black rectangle, and how fast the menu background's camera
 * climbs. The fixture makes a plain Context current so that rendering goes through that context's
 * camera. tilesDrawn counts device draws around one render inside a scene, one draw per tile.
 */
#include "app/Global.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "menus/ContextMenuBackground.h"
#include "menus/Starfield.h"
#include "platform/NullGraphicsDevice.h"
#include "render/Camera.h"
#include "render/MovingCamera.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "support/FrontEndFixture.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
// A single-precision pi used to give directions in radians.
constexpr float PI = 3.14159265f;
}

class StarfieldTest : public FrontEndFixture {
protected:
    void SetUp() override
    {
        FrontEndFixture::SetUp();
        // Cleared again in TearDown, so the engine keeps no pointer to view after the test object
        // is gone.
        qel->currentContext = &view;
    }
    void TearDown() override
    {
        qel->currentContext = nullptr;
        FrontEndFixture::TearDown();
    }
    QelBase* image(const char* name) { return qel->pResourceManager->find(name, true); }
    // Tiles drawn by one render of the field.
    int tilesDrawn(Starfield& field)
    {
        // Draws are counted as a difference, so earlier draws by the fixture do not matter.
        int before = device->draws;
        qel->pQelGraphics->beginScene();
        field.render();
        qel->pQelGraphics->endScene();
        return device->draws - before;
    }
    Context view;
};

TEST_F(StarfieldTest, DriftsAgainstItsDirectionAndWrapsAtTheImageSize)
{
    struct Case {
        float direction, speed;
        double dt;
        int ticks;
        float x, y;
    };
    // 64 x 32 tiles: the offset wraps at 64 across and 32 up.
    const Case cases[] = {
        {PI / 2, 100.0f, 0.1, 1, 0.0f, 10.0f},
        {PI / 2, 100.0f, 0.1, 4, 0.0f, 8.0f},     // 40 wraps to 8
        {0.0f, 100.0f, 1.0, 1, 36.0f, 0.0f},      // 100 wraps to 36
        {PI, 10.0f, 1.0, 1, 54.0f, 0.0f},         // -10 wraps to 54
        {3 * PI / 2, 8.0f, 1.0, 1, 0.0f, 24.0f},  // -8 wraps to 24
        {0.0f, 0.0f, 1.0, 10, 0.0f, 0.0f},        // a still field stays still
    };
    // Each case gets a fresh field, so offsets do not carry from one case to the next.
    for (const Case& c : cases) {
        Starfield field(false);
        field.direction.setValue(c.direction);
        field.speed.setValue(c.speed);
        for (int i = 0; i < c.ticks; ++i)
            field.tick(0.0, c.dt);
        EXPECT_NEAR(field.offset.x, c.x, 1e-3) << c.direction << " " << c.speed;
        EXPECT_NEAR(field.offset.y, c.y, 1e-3) << c.direction << " " << c.speed;
    }
}

TEST_F(StarfieldTest, OffsetStaysWithinOneImageForHoursAtAnySpeed)
{
    Starfield field(false);
    field.direction.setValue(0.7f);
    field.speed.setValue(123456.0f);
    // An hour of one-second ticks at 123456 units a second: the wrap on every tick must keep both
    // offsets inside one tile, and z is never touched.
    for (int i = 0; i < 3600; ++i) {
        field.tick(0.0, 1.0);
        ASSERT_GE(field.offset.x, 0.0f);
        ASSERT_LT(field.offset.x, float(STAR_W));
        ASSERT_GE(field.offset.y, 0.0f);
        ASSERT_LT(field.offset.y, float(STAR_H));
    }
    EXPECT_EQ(field.offset.z, 0.0f);
}

TEST_F(StarfieldTest, SpeedAndDirectionEaseToTheirTargetsInFourSeconds)
{
    Starfield field(false);
    // The field starts with direction pi/2 and speed 0. Both move linearly to their targets over 4
    // s, so after 2 s the speed is 20 and the direction is pi/4, turning from pi/2 toward 0 the
    // short way.
    EXPECT_FLOAT_EQ(field.direction.value, PI / 2) << "it starts upwards, so the stars flow down";
    EXPECT_EQ(field.speed.value, 0.0f);
    field.speed.setTarget(40.0f, 0.0f);
    field.direction.setTarget(0.0f, 0.0f);
    field.tick(0.0, 2.0);
    EXPECT_FLOAT_EQ(field.speed.value, 20.0f);
    EXPECT_NEAR(field.direction.value, PI / 4, 1e-5) << "the shorter way round";
    field.tick(0.0, 2.0);
    EXPECT_FLOAT_EQ(field.speed.value, 40.0f);
    field.tick(0.0, 10.0);
    EXPECT_FLOAT_EQ(field.speed.value, 40.0f) << "held at the target";
}

TEST_F(StarfieldTest, StylesPickTheImageAndTheHyperspaceKindKeepsItsOwn)
{
    struct Step {
        int style;
        const char* image;
    };
    // Applied in order to one normal field: an unknown code keeps the image.
    const Step steps[] = {
        {1, "starfieldRed:0"}, {2, "starfieldGreen:0"}, {3, "starfieldCyan:0"}, {7, "starfieldCyan:0"},
        {-1, "starfieldCyan:0"}, {0, "starfield:0"},
    };
    Starfield normal(false), hyperspace(true);
    EXPECT_EQ(normal.pSkin, image("starfield:0"));
    EXPECT_EQ(hyperspace.pSkin, image("starfieldHyperspace:0"));
    for (const Step& s : steps) {
        normal.setStyle(s.style);
        EXPECT_EQ(normal.pSkin, image(s.image)) << s.style;
        EXPECT_EQ(normal.style, s.style);
        hyperspace.setStyle(s.style);
        EXPECT_EQ(hyperspace.pSkin, image("starfieldHyperspace:0")) << s.style;
    }
}

// The default view spans x -400..400 and y -300..300 at depth 0.
TEST_F(StarfieldTest, TilesCoverTheViewFromTheWholeTileBelowItsCorner)
{
    struct Case {
        float cameraX, cameraY, offsetX, offsetY, scale;
        int tiles;
        float lastX, lastY;
    };
    const Case cases[] = {
        // x from -448 by 64 up to 384 (14), y from -320 by 32 up to 288 (20).
        {0, 0, 0, 0, 1.0f, 14 * 20, 384, 288},
        // The offset moves every tile back; one more column reaches the right edge.
        {0, 0, 10, 5, 1.0f, 14 * 20, 374, 283},
        // The camera moved right by 40: the view starts at -360, the tiles at -384.
        {40, 0, 0, 0, 1.0f, 13 * 20, 384, 288},
        // Half-size tiles (32 x 16): twice as many each way.
        {0, 0, 0, 0, 0.5f, 26 * 38, 384, 288},
    };
    // The tile count is columns times rows. After a render, the field's position holds the last
    // tile's place, for example 384, 288 with no offset.
    for (const Case& c : cases) {
        Starfield field(false);
        field.setScaleXYZ(c.scale, c.scale, 1.0f);
        field.offset = {c.offsetX, c.offsetY, 0.0f};
        // The camera stands 400 in front of depth 0 and looks straight at it, which gives the
        // default view described above.
        view.pCamera->position = {c.cameraX, c.cameraY, -400.0f};
        view.pCamera->lookTarget = {c.cameraX, c.cameraY, 0.0f};
        EXPECT_EQ(tilesDrawn(field), c.tiles) << c.cameraX << " " << c.offsetX << " " << c.scale;
        EXPECT_FLOAT_EQ(field.position.x, c.lastX);
        EXPECT_FLOAT_EQ(field.position.y, c.lastY);
    }
}

// A tile far too small for the view would take billions of draws: the field
// draws nothing instead of holding the frame.
TEST_F(StarfieldTest, ATileTooSmallForTheViewDrawsNothing)
{
    Starfield field(false);
    view.pCamera->position = {0.0f, 0.0f, -400.0f};
    view.pCamera->lookTarget = {0.0f, 0.0f, 0.0f};
    // A scale of 1e-4 would need far too many tiles, so nothing is drawn. At 0.5 the view takes 26
    // × 38 = 988 tiles.
    field.setScaleXYZ(1e-4f, 1e-4f, 1.0f);
    EXPECT_EQ(tilesDrawn(field), 0);
    field.setScaleXYZ(0.5f, 0.5f, 1.0f);
    EXPECT_EQ(tilesDrawn(field), 26 * 38) << "the smallest tiles of the game still cover the view";
}

TEST_F(StarfieldTest, DrawsNothingWhenHiddenAndBlackForTheAlphaScreenshot)
{
    Starfield field(false), hyperspace(true);
    // At detail 0 the hyperspace layer draws nothing. A zero-alpha colour and the alpha pass each
    // suppress the field. Holding right shift with F9 and polling input makes the field draw a
    // single opaque black rectangle instead of tiles.
    global->settings.detailLevel = 0;
    EXPECT_EQ(tilesDrawn(hyperspace), 0) << "no hyperspace layer at low detail";
    global->settings.detailLevel = 1;
    EXPECT_GT(tilesDrawn(hyperspace), 0);
    field.color = 0x00FFFFFF;
    EXPECT_EQ(tilesDrawn(field), 0) << "transparent";
    field.color = 0xFFFFFFFF;
    qel->pQelGraphics->bAlphaPass = true;
    EXPECT_EQ(tilesDrawn(field), 0) << "the alpha picture is drawn again without it";
    qel->pQelGraphics->bAlphaPass = false;
    qel->pQelInput->setKeyState(QelInput::KEY_RSHIFT, true);
    qel->pQelInput->setKeyState(QelInput::KEY_F9, true);
    qel->pQelInput->poll();
    EXPECT_EQ(tilesDrawn(field), 1) << "one opaque black rectangle";
    EXPECT_EQ(device->lastDraw.firstVertex.color, 0xFF000000u);
}

TEST_F(StarfieldTest, MenuBackgroundClimbsSixteenUnitsASecond)
{
    auto* background = new ContextMenuBackground;
    global->menuBackground = background;
    ASSERT_NE(background->pStarfield, nullptr);
    EXPECT_EQ(background->pStarfield->style, 0);
    EXPECT_EQ(background->pStarfield->pSkin, image("starfield:0"));
    EXPECT_FALSE(background->pStarfield->bHyperspace);
    // The background is hung under a pushed screen. Two seconds in steps of 0.25 s must raise its
    // camera by 16 × 2 = 32, leaving x and the depth of -400 unchanged. The link is cleared before
    // the test ends.
    Context* screen = push(new Context);
    screen->pUnderLayer = background;
    run(2.0, 0.25);
    EXPECT_FLOAT_EQ(background->pCamera->position.y, 32.0f);
    EXPECT_EQ(background->pCamera->position.x, 0.0f);
    EXPECT_EQ(background->pCamera->position.z, -400.0f);
    screen->pUnderLayer = nullptr;
}
