#include "app/Global.h"
#include "effects/DangerZoneSign.h"
#include "effects/EffectTools.h"
#include "effects/EnergyPull.h"
#include "effects/ExhaustSpaceship.h"
#include "effects/LaserVisual.h"
#include "effects/LightningVisual.h"
#include "effects/RingWave.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "render/QelGraphics.h"
#include "support/GeneratedArchive.h"
#include "support/GlEngineFixture.h"
#include "support/StartupFixture.h"
#include <gtest/gtest.h>

// A few effects drawn together with the generated art on the OpenGL device of
// the offscreen driver. Set KRT_KEEP_SCREENSHOTS to a folder to keep the
// picture.
class EffectsGlTest : public GlEngineFixture {
protected:
    static constexpr uint32_t BACKGROUND = 0xFF000000u;

    void SetUp() override
    {
        startEngine();
        GeneratedArchive::startGlobal();
        global->settings.detailLevel = 1;
        qelSrand(7);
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
    std::vector<uint32_t> draw(const std::string& file)
    {
        qel->pQelGraphics->beginScene();
        qel->pQelGraphics->clear(BACKGROUND);
        view->render();
        qel->pQelGraphics->endScene();
        std::vector<uint32_t> pixels = readBack();
        keepScreenshot(file, view);
        qel->pQelGraphics->flip();
        return pixels;
    }
    uint32_t at(const std::vector<uint32_t>& pixels, int x, int y) const { return pixelAt(pixels, 400 + x, 300 - y); }
    // The number of pixels other than the background in the box of logical units.
    int litPixels(const std::vector<uint32_t>& pixels, int left, int bottom, int right, int top) const
    {
        int n = 0;
        for (int y = bottom; y < top; ++y)
            for (int x = left; x < right; ++x)
                n += (at(pixels, x, y) & 0xFFFFFF) != (BACKGROUND & 0xFFFFFF) ? 1 : 0;
        return n;
    }

    Context* view = nullptr;
};

TEST_F(EffectsGlTest, EffectsDrawWhereTheyStand)
{
    auto* wave = new RingWave(EffectTools::sprite("flareSmall:0"), -200, 120, 0, 0xFFFFFFFF, 100.0f, 0.25, 1.5);
    auto* sign = new DangerZoneSign(200, 120, 0, 90.0f);
    auto* pull = new EnergyPull(200, -150, 0, 6.0, 1.0f, 2.0, 0);
    auto* laser = new LaserVisual(-350, -250, 0, 300, 0.0f, 0);
    auto* lightning = new LightningVisual;
    lightning->setPosition(-350, -60, 0);
    lightning->setBeam(250, 0.5f, false);
    auto* exhaust = new ExhaustSpaceship;
    exhaust->setPosition(0, 0, 0);
    exhaust->setThrust(40, 1.5f);
    for (QelBase* effect : std::initializer_list<QelBase*>{wave, sign, pull, lightning, exhaust})
        view->addChild(effect);
    for (int i = 1; i <= 20; ++i)
        view->tickContents(i * 0.02, 0.02);
    view->addChild(laser); // a flash of 0.2 s, drawn at its brightest
    view->tickContents(0.42, 0.02);
    std::vector<uint32_t> pixels = draw("effects.bmp");

    struct Region {
        const char* name;
        int left, bottom, right, top;
    };
    const Region lit[] = {
        {"ring wave", -300, 20, -100, 220}, {"zone sign", 100, 20, 300, 220}, {"energy pull", 150, -200, 250, -100},
        {"laser", -340, -260, -60, -240},   {"lightning", -340, -90, -110, -30}, {"exhaust", -20, -40, 20, 10},
    };
    for (const Region& r : lit)
        EXPECT_GT(litPixels(pixels, r.left, r.bottom, r.right, r.top), 20) << r.name;
    EXPECT_EQ(litPixels(pixels, -60, 230, 60, 290), 0) << "nothing drawn away from the effects";
}
