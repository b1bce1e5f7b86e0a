#include "app/Global.h"
#include "enemies/Chick.h"
#include "enemies/Vorlen.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "player/BulletBolt2Huge.h"
#include "player/BulletDroppings.h"
#include "render/QelGraphics.h"
#include "support/GeneratedArchive.h"
#include "support/GlEngineFixture.h"
#include <filesystem>
#include <gtest/gtest.h>

// Vorlens, a chick and their shots drawn with the generated art on the OpenGL
// device of the offscreen driver. Set KRT_KEEP_SCREENSHOTS to a folder to
// keep the picture.
class EnemiesGlTest : public GlEngineFixture {
protected:
    static constexpr uint32_t BACKGROUND = 0xFF000000u;

    void SetUp() override
    {
        startEngine();
        if (!std::filesystem::exists(GeneratedArchive::path()))
            GTEST_SKIP() << "no generated data archive";
        GeneratedArchive::startGlobal();
        view = new Context;
        qel->currentContext = view;
    }
    void TearDown() override
    {
        qel->currentContext = nullptr;
        delete view;
        delete global;
        global = nullptr;
        GlEngineFixture::TearDown();
    }
    template <class T> T* at(float x, float y)
    {
        auto* object = new T;
        object->setPosition(x, y, 0.0f);
        object->updateVisual();
        view->addChild(object);
        return object;
    }

    Context* view = nullptr;
};

TEST_F(EnemiesGlTest, VorlensWithTheirWingsAndFacesAChickAndTheirShotsShow)
{
    at<Vorlen>(-200, 100)->local_setSkinStyle(Vorlen::STYLE_STRIPES, 5);
    at<Vorlen>(0, 100)->local_setSkinStyle(Vorlen::STYLE_METAL, -1);
    at<Chick>(200, 100);
    // A shot shows its first frame from its first tick on.
    at<BulletDroppings>(-100, -150)->tick(0.0, 0.0);
    at<BulletBolt2Huge>(100, -150)->tick(0.0, 0.0);
    std::vector<uint32_t> pixels = drawAlone(*view, BACKGROUND, "enemies.bmp");
    const int boxes[][4] = {{-250, 60, -150, 140}, {-50, 60, 50, 140}, {180, 80, 220, 120}, {-110, -160, -90, -140},
                            {60, -190, 140, -110}};
    for (auto [left, bottom, right, top] : boxes)
        EXPECT_TRUE(anyLit(pixels, BACKGROUND, left, bottom, right, top)) << left << ", " << bottom;
    // The wings reach out beside the body.
    EXPECT_TRUE(anyLit(pixels, BACKGROUND, -240, 95, -225, 115));
}
