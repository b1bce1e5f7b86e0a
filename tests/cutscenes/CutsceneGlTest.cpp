#include "app/Global.h"
#include "cutscenes/CutsceneStarMap.h"
#include "cutscenes/ShipModel360.h"
#include "engine/Qel.h"
#include "render/MovingCamera.h"
#include "render/QelGraphics.h"
#include "support/GeneratedArchive.h"
#include "support/GlEngineFixture.h"
#include <filesystem>

// A story page drawn by the engine on the OpenGL device of the offscreen
// driver. Set KRT_KEEP_SCREENSHOTS to a folder to keep the picture.
class CutsceneGlTest : public GlEngineFixture {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(GeneratedArchive::path()))
            GTEST_SKIP() << "no generated data archive at " << GeneratedArchive::path();
        startEngine();
        GeneratedArchive::startGlobal();
    }

    void TearDown() override
    {
        delete global;
        global = nullptr;
        GlEngineFixture::TearDown();
    }

    void run(Context& scene, double seconds)
    {
        while (scene.totalTime + 1e-9 < seconds) {
            qel->timer.previousTime = qel->timer.lastTime;
            qel->timer.lastTime += 0.05;
            scene.tickAsLayer(0.0, 0.0);
        }
    }

};

// The first leg flown: the gold markers of the start and the destination, the
// ladder between them and the ship resting at the destination.
TEST_F(CutsceneGlTest, StarMapAfterTheFirstLeg)
{
    CutsceneStarMap map(0, false, nullptr);
    run(map, 12.5);
    qel->pQelGraphics->beginScene();
    qel->pQelGraphics->clear(0xFF000000);
    map.render();
    qel->pQelGraphics->endScene();
    std::vector<uint32_t> pixels = readBack();
    keepScreenshot("cutscene-starmap.jpg");

    float cameraX = map.camera()->position.x;
    auto screenOf = [&](const Vector3& p) {
        return std::pair<int, int>{400 + static_cast<int>(p.x - cameraX), 300 - static_cast<int>(p.y)};
    };
    auto [startX, startY] = screenOf(map.route.evaluate(0.0f));
    uint32_t start = pixelAt(pixels, startX, startY);
    EXPECT_GT((start >> 16) & 255, start & 255) << "a gold marker at the start: " << colorText(start);
    EXPECT_GT((start >> 8) & 255, start & 255) << colorText(start);

    auto [shipX, shipY] = screenOf(map.pHero->position);
    int lit = 0;
    for (int dy = -8; dy <= 8; ++dy)
        for (int dx = -8; dx <= 8; ++dx)
            lit += (pixelAt(pixels, shipX + dx, shipY + dy) & 0xFFFFFF) != 0 ? 1 : 0;
    EXPECT_GT(lit, 100) << "the ship is drawn where it rests";
}
