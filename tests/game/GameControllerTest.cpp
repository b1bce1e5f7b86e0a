/*
 * Checks how the game controller derives its screen rectangles from the logical screen size, and
 * that a message naming an unknown line or text is silently dropped on a client while the server
 * ends the process.
 */
#include "engine/Qel.h"
#include "game/GameController.h"
#include "render/QelGraphics.h"
#include "support/GameRoles.h"
#include <gtest/gtest.h>

namespace {

class GameControllerTest : public GameRoles {};

void expectRect(const FloatRect& r, float x0, float y0, float x1, float y1, const char* what)
{
    EXPECT_FLOAT_EQ(r.x0, x0) << what;
    EXPECT_FLOAT_EQ(r.y0, y0) << what;
    EXPECT_FLOAT_EQ(r.x1, x1) << what;
    EXPECT_FLOAT_EQ(r.y1, y1) << what;
}

}

TEST_F(GameControllerTest, TheRectanglesFollowTheScreenInWholeHalves)
{
    struct Case {
        int width, height;
        float w, h;
    };
    // The 641 case shows that the halves are whole: 641 / 2 gives 320, so the visible rect spans
    // -320..320, not -320.5..320.5.
    for (Case c : {Case{800, 600, 400.0f, 300.0f}, Case{641, 480, 320.0f, 240.0f}}) {
        qel->pQelGraphics->logicalWidth = c.width;
        qel->pQelGraphics->logicalHeight = c.height;
        GameController& gc = *onServer.controller;
        gc.updateRectangles();
        expectRect(gc.visibleRect, -c.w, c.h, c.w, -c.h, "visible");
        expectRect(gc.shipArea, -c.w + 20, c.h - 60, c.w - 20, -c.h + 70, "ship area");
        expectRect(gc.shipAreaGrown, -c.w + 15, c.h - 55, c.w - 15, -c.h + 65, "grown");
        expectRect(gc.outerRect, -c.w * 1.1f, c.h * 1.1f, c.w * 1.1f, -c.h * 1.1f, "outer");
        EXPECT_FLOAT_EQ(gc.getBottomEdge(), -c.h + 25.0f);
        gc.zoom = 3.0f;
        expectRect(gc.getPlayfieldRect(), -3 * c.w, 3 * c.h, 3 * c.w, -3 * c.h, "play field");
        // Zoom is put back to 1 so the next case, and later tests, start unzoomed.
        gc.zoom = 1.0f;
    }
}

TEST_F(GameControllerTest, AMessageForAnUnknownLineOrTextIsDroppedOnAClient)
{
    use(*client);
    onClient.controller->local_setMessage(4, 0, "lost", 1.0f);
    // Text id 99999 is taken as unknown; neither call may end the client process.
    onClient.controller->local_setMessage(1, 99999, "", 1.0f);
    use(*server);
    EXPECT_EXIT(onServer.controller->rpc_local_setMessage(4, 0, "x", 1.0f), ::testing::ExitedWithCode(255),
                "Unknown messenger");
}
