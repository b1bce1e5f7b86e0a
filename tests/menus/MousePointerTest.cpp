/*
 * Checks that a MousePointer follows the current context's mouse and animates a press. Holding
 * either button raises its press value toward one, and releasing lowers it toward zero. The skin
 * shown is picked from the pointer texture's frames by that value. The fixture registers the
 * texture under "mousePointer" before any pointer is built, so a new pointer already shows frame
 * 0.
 */
#include "app/Loader.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menus/MousePointer.h"
#include "render/Texture.h"
#include "support/StartupFixture.h"
#include <gtest/gtest.h>

class MousePointerTest : public StartupFixture {
protected:
    void SetUp() override
    {
        startGlobal();
        makeResourceRoot();
        writeStartupImages();
        texture = new Texture("gfx/gui/game/mousepointer.tga", 0);
        Loader::addTexture("mousePointer", texture);
        qel->currentContext = &layer;
    }
    void TearDown() override
    {
        qel->currentContext = nullptr;
        StartupFixture::TearDown();
    }
    // Sets both buttons and polls once, so the next tick sees the new states.
    void pollWith(bool bLeft, bool bRight)
    {
        qel->pQelInput->setMouseButtonState(0, bLeft);
        qel->pQelInput->setMouseButtonState(1, bRight);
        qel->pQelInput->poll();
    }
    Texture* texture = nullptr;
    Context layer;
};

TEST_F(MousePointerTest, FollowsTheMouseAndRunsThroughThePressFrames)
{
    MousePointer pointer;
    EXPECT_EQ(pointer.pSkin, texture->skins[0].get());
    layer.mousePosition = {120.0f, -40.0f, 7.0f};
    pollWith(true, false);
    struct Step { double dt; int frame; };
    // (4 - 1) x press: 0.05 s -> 0.4 -> frame 1; 0.125 s -> 1 -> frame 3.
    for (Step s : {Step{0.05, 1}, Step{0.075, 3}, Step{0.1, 3}}) {
        pointer.tick(0.0, s.dt);
        EXPECT_EQ(pointer.pSkin, texture->skins[size_t(s.frame)].get()) << s.dt;
    }
    // The pointer copies the mouse's x and y but drops its depth of 7 to zero.
    EXPECT_EQ(pointer.position, (Vector3{120.0f, -40.0f, 0.0f}));
    EXPECT_EQ(pointer.press, 1.0f);
    pollWith(false, true);
    pointer.tick(0.0, 0.1);
    EXPECT_EQ(pointer.press, 1.0f) << "the second button holds it too";
    pollWith(false, false);
    pointer.tick(0.0, 0.1);
    // Release lowers press at the rate it rose, 8 per second: 1 - 0.1 x 8 = 0.2, which is frame 0
    // since 3 x 0.2 = 0.6.
    EXPECT_NEAR(pointer.press, 0.2f, 1e-6);
    EXPECT_EQ(pointer.pSkin, texture->skins[0].get());
    pointer.tick(0.0, 1.0);
    EXPECT_EQ(pointer.press, 0.0f);
}
