/*
 * Plays campaign wave 57 from the first mission with the real renderer and checks a screenshot.
 * Every astronaut, Vorlen and chick well inside the play field must show bright pixels round the
 * spot its server position maps to. More than 20 such enemies must be inside the field.
 */
#include "enemies/Astronaut.h"
#include "enemies/Chick.h"
#include "enemies/Vorlen.h"
#include "enemies/groups/EnemyGroup.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "support/MissionGlFixture.h"
#include "waves/WaveBubbleBath.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

// Campaign wave 57 in play, drawn with the generated art. Set
// KRT_KEEP_SCREENSHOTS to a folder to keep the picture.
class WaveBubbleBathGlTest : public MissionGlFixture {};

TEST_F(WaveBubbleBathGlTest, TheBathHangsTogetherAboveTheMiddle)
{
    startFirstMission();
    // Nothing below can run if the mission did not start.
    if (HasFatalFailure())
        return;
    GameController* gc = root->gameController;
    onServer([&] {
        // Index 56 is campaign wave 57; the state change starts that wave at once.
        gc->rpc_local_setWave(56);
        gc->gotoState(GameController::STATE_WAVE_START, 0.0);
    });
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<WaveBubbleBath*>(gc->currentWave.get()) != nullptr; }, 64 * 10));
    Astronaut* astronaut = nullptr;
    ASSERT_TRUE(runUntil(
        [&] {
            for (const auto& [uid, object] : server->get().objectMap)
                if (auto* a = dynamic_cast<Astronaut*>(object))
                    astronaut = a;
            return astronaut != nullptr;
        },
        64 * 10));
    play(6.0);
    std::vector<uint32_t> shot = picture();
    keepScreenshot("bubblebath.bmp");

    // Each enemy is drawn where the server has it: bright pixels fill a box
    // round its place on the screen, into which the play field is fitted.
    FloatRect field = gc->getPlayfieldRect();
    auto brightAround = [&](const Vector3& at) {
        // Maps field x0..x1 to columns 0..width and y0..y1 to rows 0..height, with y0 on the top
        // row.
        int x = static_cast<int>((at.x - field.x0) / (field.x1 - field.x0) * static_cast<float>(width));
        int y = static_cast<int>((field.y0 - at.y) / (field.y0 - field.y1) * static_cast<float>(height));
        // With height 500, r is 10, the box 20 by 20 pixels, and the threshold below, height *
        // height / 2500 / 4, is 25, a sixteenth of the box.
        int r = height / 50;
        int n = 0;
        for (int py = std::max(0, y - r); py < std::min(height, y + r); ++py)
            for (int px = std::max(0, x - r); px < std::min(width, x + r); ++px) {
                uint32_t c = pixelAt(shot, px, py);
                // A pixel counts as bright when its largest colour channel is above 115.
                n += std::max({(c >> 16) & 255u, (c >> 8) & 255u, c & 255u}) > 115u;
            }
        return n;
    };
    int shown = 0, onScreen = 0;
    for (const auto& [uid, object] : server->get().objectMap) {
        auto* enemy = dynamic_cast<Enemy*>(object);
        if (!enemy || !(dynamic_cast<Astronaut*>(enemy) || dynamic_cast<Vorlen*>(enemy) || dynamic_cast<Chick*>(enemy)))
            continue;
        // Skips enemies within 20 units of the top edge or of either side, using field.x1 as the
        // bound on both sides of x = 0.
        if (enemy->position.y > field.y0 - 20.0f || std::fabs(enemy->position.x) > field.x1 - 20.0f)
            continue;
        ++onScreen;
        shown += brightAround(enemy->position) > height * height / 2500 / 4;
    }
    EXPECT_GT(onScreen, 20) << "most of the bath hangs inside the field";
    EXPECT_EQ(shown, onScreen) << "every enemy inside the field is drawn where it is";
}
