/*
 * Draws a safe box in each of its four damage stages, supernova chunks at three scales and a
 * Morrak from the generated archive into an offscreen OpenGL view. It then checks that each object
 * lights its spot. The test is skipped when the archive file does not exist. Otherwise the fixture
 * starts and tears down the engine, the global data and the current Context.
 */
#include "app/Global.h"
#include "enemies/Morrak.h"
#include "enemies/SafeBox.h"
#include "enemies/SupernovaChunk.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "render/QelGraphics.h"
#include "support/GeneratedArchive.h"
#include "support/GlEngineFixture.h"
#include <filesystem>
#include <gtest/gtest.h>

// A safe box in each damage stage, supernova chunks of the three sizes and a
// Morrak drawn with the generated art on the OpenGL device of the offscreen
// driver. Set KRT_KEEP_SCREENSHOTS to a folder to keep the picture.
class SafeBoxGlTest : public GlEngineFixture {
protected:
    static constexpr uint32_t BACKGROUND = 0xFF000000u;

    void SetUp() override
    {
        startEngine();
        // The skip comes before the global data is loaded from the archive.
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
    template <class T> T* at(float x, float y, int frame, float scale)
    {
        auto* object = new T;
        object->setPosition(x, y, 0.0f);
        object->setScale(scale);
        // A frame index out of range leaves the object's own skin in place.
        if (frame < static_cast<int>(object->frames.size()))
            object->setSkin(object->frames[size_t(frame)]);
        object->updateVisual();
        view->addChild(object);
        return object;
    }

    Context* view = nullptr;
};

TEST_F(SafeBoxGlTest, BoxStagesChunksAndAMorrakShow)
{
    // The frame counts are checked first, so the frame indices used below exist.
    ASSERT_EQ(SafeBox().frames.size(), 4u);
    ASSERT_EQ(SupernovaChunk().frames.size(), size_t(SupernovaChunk::TYPES));
    ASSERT_EQ(Morrak().frames.size(), size_t(2 * Morrak::VARIANTS));
    for (int stage = 0; stage < 4; ++stage)
        at<SafeBox>(-300.0f + 200.0f * static_cast<float>(stage), 150.0f, stage, 1.0f);
    at<SupernovaChunk>(-250.0f, -100.0f, 4, 1.0f);
    at<SupernovaChunk>(-50.0f, -100.0f, 7, 0.5f);
    at<SupernovaChunk>(100.0f, -100.0f, 2, 0.25f);
    at<Morrak>(250.0f, -100.0f, 10, 1.0f);
    std::vector<uint32_t> pixels = drawAlone(*view, BACKGROUND, "safebox.bmp");
    // There is one {left, bottom, right, top} box per object, in the order the objects were
    // placed. The boxes are smaller for the chunks drawn at half and at quarter scale.
    const int boxes[][4] = {{-320, 130, -280, 170}, {-120, 130, -80, 170}, {80, 130, 120, 170}, {280, 130, 320, 170},
                            {-280, -130, -220, -70}, {-70, -120, -30, -80}, {90, -110, 110, -90},
                            {235, -115, 265, -85}};
    for (auto [left, bottom, right, top] : boxes)
        EXPECT_TRUE(anyLit(pixels, BACKGROUND, left, bottom, right, top)) << left << ", " << bottom;
}
