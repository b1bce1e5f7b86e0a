#include "app/Catalogue.h"
#include "app/Global.h"
#include "app/Loader.h"
#include "effects/ContextMissionMenu.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ServerScope.h"
#include "game/GameController.h"
#include "game/GameGlobal.h"
#include "game/GameMainMenu.h"
#include "game/MyRootObject.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "menus/MenuItemButton.h"
#include "net/ContextNetManager.h"
#include "net/QelNetwork.h"
#include "render/QelGraphics.h"
#include "support/GeneratedArchive.h"
#include "support/MissionGlFixture.h"
#include "support/NullEngine.h"
#include "waves/Wave.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

// Waves of the middle planets in a first mission's session on the OpenGL
// device of the offscreen driver, every setting as a first start writes it,
// some seconds after they are built. Set KRT_KEEP_SCREENSHOTS to a folder to
// keep the pictures.
class MidPlanetWavesGlTest : public MissionGlFixture {
protected:
    // Pixels brighter than the dark starfield in the play field.
    int litPixels(const std::vector<uint32_t>& pixels) const
    {
        return pixelsWhere(pixels, [](int r, int g, int b) { return r + g + b > 240; }, 0, width, 0, height);
    }
};

TEST_F(MidPlanetWavesGlTest, TheRouletteWheelShowsInThePlayField)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    GameController* gc = root->gameController;
    struct Shot {
        int wave;
        double seconds;
        const char* file;
    };
    // From the title: 3 s, then the formation glides into place.
    const Shot shots[] = {{51, 7.5, "roulette.bmp"}};
    std::vector<uint32_t> empty = picture();
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        onServer([&] {
            if (gc->currentWave)
                gc->currentWave->rpc_local_finish();
            gc->rpc_local_setWave(shot.wave);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        });
        for (int i = 0; i < static_cast<int>(shot.seconds * 64); ++i)
            frame();
        std::vector<uint32_t> pixels = picture();
        keepScreenshot(shot.file);
        EXPECT_GT(litPixels(pixels), litPixels(empty) + width * height / 100) << "the formation shows";
    }
}
