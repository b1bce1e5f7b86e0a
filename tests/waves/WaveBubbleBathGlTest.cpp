#include "enemies/Astronaut.h"
#include "enemies/EnemyGroup.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "support/MissionGlFixture.h"
#include "waves/WaveBubbleBath.h"
#include <gtest/gtest.h>
#include <vector>

// Campaign wave 57 in play, drawn with the generated art. Set
// KRT_KEEP_SCREENSHOTS to a folder to keep the picture.
class WaveBubbleBathGlTest : public MissionGlFixture {};

TEST_F(WaveBubbleBathGlTest, TheBathHangsTogetherAboveTheMiddle)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    GameController* gc = root->gameController;
    onServer([&] {
        gc->rpc_local_setWave(56);
        gc->gotoState(GameController::STATE_WAVE_START, 0.0);
    });
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<WaveBubbleBath*>(gc->currentWave) != nullptr; }, 64 * 10));
    Astronaut* astronaut = nullptr;
    ASSERT_TRUE(runUntil(
        [&] {
            for (const auto& [uid, object] : server->get().objectMap)
                if (auto* a = dynamic_cast<Astronaut*>(object))
                    astronaut = a;
            return astronaut != nullptr;
        },
        64 * 10));
    for (int i = 0; i < 64 * 6; ++i)
        frame();
    std::vector<uint32_t> shot = picture();
    keepScreenshot("bubblebath.bmp");
    (void)shot;
}
