#include "app/Global.h"
#include "effects/DangerZoneSign.h"
#include "effects/EffectTools.h"
#include "effects/EnergyPull.h"
#include "effects/ExhaustSpaceship.h"
#include "effects/FadingFlare.h"
#include "effects/FireTrailBurst.h"
#include "effects/LaserVisual.h"
#include "effects/LightningVisual.h"
#include "effects/RingWave.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "engine/Renderable.h"
#include "render/ParticleSprites.h"
#include "render/QelGraphics.h"
#include "render/RingQuad.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "support/GeneratedArchive.h"
#include "support/GlEngineFixture.h"
#include "support/StartupFixture.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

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

// The ring pictures are strips in a corner of their textures. Wrapped six
// times round a ring, each goes all the way round: no empty half in each
// repeat, no darker seam where the picture starts again.
TEST_F(EffectsGlTest, RingPicturesCloseTheirRings)
{
    struct Ring {
        const char* picture;
        float x, y;
        float across;  // where the picture is bright, 0 at its top edge
        int leastShare; // the darkest point round the circle, in percent of the brightest
    };
    // The shield rings pulse along their strips and the blast ring is noisy;
    // the shock ring is nearly even.
    const Ring rings[] = {
        {"ringA:0", -200, 150, 0.5f, 33}, {"ringB:0", 200, 150, 0.25f, 55}, {"ringC:0", -200, -150, 0.25f, 33},
        {"ringA:3", 200, -150, 0.5f, 33},
    };
    constexpr float OUTER = 130.0f, INNER = 60.0f;
    constexpr int SAMPLES = 720;
    std::vector<std::unique_ptr<RingQuad>> shapes;
    for (const Ring& r : rings) {
        auto& shape = shapes.emplace_back(std::make_unique<RingQuad>(64));
        shape->setImage(EffectTools::sprite(r.picture), 6.0f);
        // The picture's top edge on the outer circle, as blast waves draw it.
        shape->setRadii(OUTER, INNER);
        auto* owner = new Renderable;
        owner->pSkin = shape.get();
        owner->setPosition(r.x, r.y, 0);
        view->addChild(owner);
    }
    std::vector<uint32_t> pixels = draw("rings.bmp");
    for (auto* node = view->firstChild; node; node = node->nextSibling)
        static_cast<Renderable*>(node)->pSkin = nullptr;
    for (const Ring& r : rings) {
        SCOPED_TRACE(r.picture);
        float radius = OUTER + (INNER - OUTER) * r.across;
        uint32_t darkest = 255, brightest = 0;
        for (int i = 0; i < SAMPLES; ++i) {
            float angle = 6.2831855f * static_cast<float>(i) / SAMPLES;
            uint32_t argb = at(pixels, static_cast<int>(std::lround(r.x + radius * std::cos(angle))),
                               static_cast<int>(std::lround(r.y + radius * std::sin(angle))));
            uint32_t b = std::max({(argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu});
            darkest = std::min(darkest, b);
            brightest = std::max(brightest, b);
        }
        EXPECT_GT(brightest, 96u);
        EXPECT_GE(darkest * 100, brightest * static_cast<uint32_t>(r.leastShare))
            << "round the circle from " << darkest << " to " << brightest;
    }
}

// Hyperspace stretches the ship's flame eight times along and across (the
// ship model's flame length 32 at strength 1 + 7): its root, under the ship,
// fades out instead of ending in a straight edge across the flame.
TEST_F(EffectsGlTest, AStretchedFlameEndsWithoutAStraightEdge)
{
    auto* exhaust = new ExhaustSpaceship;
    exhaust->setPosition(100, 0, 0);
    exhaust->setThrust(32, 8.0f);
    view->addChild(exhaust);
    view->tickContents(0.0, 0.0); // at time 0 the flame does not flicker
    std::vector<uint32_t> pixels = draw("hyperspace-flame.bmp");
    auto brightness = [&](int x, int y) {
        uint32_t argb = at(pixels, x, y);
        return static_cast<int>(std::max({(argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu}));
    };
    // The frame's root end lies 16 units (2 texels) right of the exhaust's place.
    int steepest = 0, brightest = 0;
    for (int y = -90; y <= 90; ++y)
        for (int x = 0; x < 200; ++x) {
            brightest = std::max(brightest, brightness(x, y));
            steepest = std::max(steepest, std::abs(brightness(x + 1, y) - brightness(x, y)));
        }
    EXPECT_GT(brightest, 200) << "the flame is drawn";
    EXPECT_LT(steepest, 40) << "brightness steps between neighbouring pixels along the flame";
}

// The pictures the death clouds pile up are drawn as the outline round their
// visible texels. A frame full of clouds (the fire trails' smoke and flames,
// the rings and flares of four chick bosses' deaths, turned, scaled and
// flickering) is the same drawn with the whole rectangles.
TEST_F(EffectsGlTest, DeathCloudsDrawTheSamePictureAsWholeRectangles)
{
    const char* trimmedNames[] = {"smoke", "explosion", "flareBig"};
    std::vector<Quad*> trimmed;
    for (const char* name : trimmedNames)
        for (auto& skin : ParticleSprites::texture(name)->skins)
            if (auto* quad = dynamic_cast<Quad*>(skin.get()); quad && quad->isTrimmed())
                trimmed.push_back(quad);
    for (const char* name : {"smoke:0", "explosion:0", "flareBig:0"})
        EXPECT_TRUE(EffectTools::sprite(name)->isTrimmed()) << name << " leaves out its transparent margin";

    const float deaths[][3] = {{-220, 130, 1.0f}, {230, 110, 1.0f}, {-150, -140, 1.5f}, {180, -90, 1.0f}};
    Quad* ring = EffectTools::sprite("ringC:0");
    Quad* flare = EffectTools::sprite("flareBig:0");
    for (const auto& d : deaths) {
        const float x = d[0], y = d[1], S = d[2];
        view->addChild(new FireTrailBurst(nullptr, 10, x, y, 0, 1.5707964f, 6.2831855f, 200 * S, 600 * S, 0.4f * S,
                                          0.8f * S, 0.5, 0.25, 6));
        const float radii[3] = {500, 750, 1000};
        const double rates[3] = {0.5, 0.75, 1.0};
        for (int i = 0; i < 3; ++i) {
            auto* wave = new RingWave(ring, x, y, 0, 0xFFFF00FF - 0x330000u * i, radii[i] * S * 0.3f, 0.5, rates[i]);
            wave->rotation.z = 0.7f * i + x;
            view->addChild(wave);
        }
        view->addChild(new FadingFlare(flare, x, y, 0, 0xFF800000, 4.0f * S, 1.0));
        view->addChild(new FadingFlare(flare, x, y, 0, 0xFFFF4000, 3.0f * S, 1.0));
    }
    for (int i = 1; i <= 24; ++i)
        view->tickContents(i / 64.0, 1 / 64.0);
    std::vector<uint32_t> cut = draw("death-clouds.bmp");
    for (Quad* quad : trimmed)
        quad->setTrimmed(false);
    std::vector<uint32_t> whole = draw("death-clouds-whole.bmp");
    for (Quad* quad : trimmed)
        quad->setTrimmed(true);

    ASSERT_EQ(cut.size(), whole.size());
    // The outline's triangles interpolate the texture coordinates with their
    // own rounding: a filtered texel may then round to the next level in a
    // channel, and a pile of blended layers add two such steps, in a handful
    // of pixels (about 100 of 350,000 here). Nothing more may differ.
    int differing = 0, lit = 0;
    for (size_t i = 0; i < cut.size(); ++i) {
        differing += cut[i] != whole[i];
        lit += (whole[i] & 0xFFFFFF) != (BACKGROUND & 0xFFFFFF);
        EXPECT_TRUE(colorNear(cut[i], whole[i], 2))
            << "pixel " << i << ": " << colorText(cut[i]) << " instead of " << colorText(whole[i]);
    }
    EXPECT_GT(lit, static_cast<int>(whole.size() / 4)) << "the clouds cover much of the screen";
    EXPECT_LT(differing, lit / 1000) << "pixels a level apart between the outlines and the whole rectangles";
}
