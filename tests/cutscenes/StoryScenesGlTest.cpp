#include "app/Catalogue.h"
#include "app/Global.h"
#include "app/Loader.h"
#include "cutscenes/CutsceneAfterSpaceCrab.h"
#include "cutscenes/CutsceneCompanionMissing.h"
#include "cutscenes/CutsceneCompanionReunion.h"
#include "cutscenes/CutsceneEggCannonEscaped.h"
#include "cutscenes/CutsceneEggCannonTest.h"
#include "cutscenes/CutsceneForeignGalaxy.h"
#include "cutscenes/CutsceneGalacticCore.h"
#include "cutscenes/CutsceneHereWeGoAgain.h"
#include "cutscenes/CutsceneNoTimeToEat.h"
#include "cutscenes/CutsceneSpaceBurgerBreak.h"
#include "cutscenes/CutsceneStarMap.h"
#include "cutscenes/ShipModel360.h"
#include "engine/Qel.h"
#include "render/Sound.h"
#include "render/SoundStream.h"
#include "render/MovingCamera.h"
#include "support/GeneratedArchive.h"
#include "support/GlEngineFixture.h"
#include <filesystem>
#include <functional>
#include <memory>

// The story pages drawn on the OpenGL device of the offscreen driver in the
// configuration of a first start, each at a moment its script describes. Set
// KRT_KEEP_SCREENSHOTS to a folder to keep the pictures.
class StoryScenesGlTest : public GlEngineFixture {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(GeneratedArchive::path()))
            GTEST_SKIP() << "no generated data archive at " << GeneratedArchive::path();
        startEngine();
        GeneratedArchive::startGlobalWithSounds();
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

    // Lit pixels in the box of 17 x 17 around a point of the scene layer.
    int litAround(const std::vector<uint32_t>& pixels, const ContextCutscene& scene, const Vector3& p)
    {
        Vector3 eye = scene.camera()->position;
        int x = 400 + static_cast<int>(p.x - eye.x);
        int y = 300 - static_cast<int>(p.y - eye.y);
        int lit = 0;
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
                lit += (pixelAt(pixels, x + dx, y + dy) & 0xFFFFFF) > 0x202020 ? 1 : 0;
        return lit;
    }
};

TEST_F(StoryScenesGlTest, EveryPageAtAMomentOfItsScript)
{
    struct Shot {
        const char* file;
        std::function<ContextCutscene*()> make;
        double t;
        // The hero is in the picture.
        bool bHero = true;
    };
    const Shot shots[] = {
        {"story-spaceburgerbreak.jpg", [] { return new CutsceneSpaceBurgerBreak; }, 100.0},
        {"story-herewegoagain.jpg", [] { return new CutsceneHereWeGoAgain; }, 8.0},
        {"story-foreigngalaxy.jpg", [] { return new CutsceneForeignGalaxy; }, 28.0},
        {"story-companionmissing.jpg", [] { return new CutsceneCompanionMissing; }, 21.0},
        {"story-eggcannontest.jpg", [] { return new CutsceneEggCannonTest; }, 9.6, false},
        {"story-companionreunion.jpg", [] { return new CutsceneCompanionReunion; }, 20.0},
        {"story-afterspacecrab.jpg", [] { return new CutsceneAfterSpaceCrab; }, 26.0},
        {"story-eggcannonescaped.jpg", [] { return new CutsceneEggCannonEscaped; }, 21.0},
        {"story-notimetoeat.jpg", [] { return new CutsceneNoTimeToEat; }, 18.45},
        {"story-galacticcore.jpg", [] { return new CutsceneGalacticCore; }, 56.0},
    };
    for (const Shot& shot : shots) {
        std::unique_ptr<ContextCutscene> page(shot.make());
        run(*page, shot.t);
        std::vector<uint32_t> pixels = drawAlone(*page, 0xFF000000, shot.file);
        int lit = 0;
        for (uint32_t p : pixels)
            lit += (p & 0xFFFFFF) > 0x202020 ? 1 : 0;
        EXPECT_GT(lit, 2000) << shot.file;
        if (shot.bHero && page->pHero) {
            EXPECT_GT(litAround(pixels, *page, page->pHero->position), 40) << shot.file << ": the hero is drawn";
        }
        page->onExit(true);
    }
}

// The galaxy picture spans the whole route: at the last leg's end the view is
// still over the picture.
TEST_F(StoryScenesGlTest, StarMapBackdropCoversTheRoute)
{
    CutsceneStarMap map(10, false, nullptr);
    run(map, 14.0);
    std::vector<uint32_t> pixels = drawAlone(map, 0xFF000000, "story-starmap-end.jpg");
    int lit = 0;
    for (uint32_t p : pixels)
        lit += (p & 0xFFFFFF) > 0x101010 ? 1 : 0;
    EXPECT_GT(lit, static_cast<int>(pixels.size()) / 4) << "galaxy behind the view";
}

// The second opening page pans from far left of the Earth to the burger; the
// planet's limb curves away under the view, never ending in a cut edge.
TEST_F(StoryScenesGlTest, TheEarthNeverEndsInAStraightEdgeDuringThePan)
{
    CutsceneSpaceBurgerBreak page;
    for (double t : {0.2, 12.0, 24.0, 36.0, 48.0}) {
        SCOPED_TRACE(t);
        run(page, t);
        std::vector<uint32_t> pixels =
            drawAlone(page, 0xFF000000, "story-spaceburgerbreak-" + std::to_string(static_cast<int>(t)) + ".jpg");
        // How high the planet reaches in each column of the bottom 160 rows:
        // its limb is blue and its lands green, while the captions and stars
        // are white and the sun orange.
        auto groundHeight = [&](int x) {
            for (int y = height - 160; y < height; ++y) {
                uint32_t p = pixelAt(pixels, x, y);
                int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                if (std::max(g, b) > r + 0x30)
                    return height - y;
            }
            return 0;
        };
        // Where the planet ends inside the view, its limb has come down to
        // the view's bottom: a cut picture would end there at full height.
        int first = 0;
        while (first < width && groundHeight(first) == 0)
            ++first;
        int last = width - 1;
        while (last >= 0 && groundHeight(last) == 0)
            --last;
        if (first > 0 && first < width)
            EXPECT_LT(groundHeight(first), 24) << "the planet's left end at x = " << first;
        if (last < width - 1 && last >= 0)
            EXPECT_LT(groundHeight(last), 24) << "the planet's right end at x = " << last;
    }
    page.onExit(true);
}
