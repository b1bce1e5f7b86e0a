#include "app/Global.h"
#include "effects/BonusLabel.h"
#include "render/Skin.h"
#include "support/EngineFixture.h"
#include "support/GeneratedArchive.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {
class BonusLabelTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        startEngine();
        if (!std::filesystem::exists(GeneratedArchive::path()))
            GTEST_SKIP() << "no generated data archive";
        GeneratedArchive::startGlobal();
    }
    void TearDown() override
    {
        delete global;
        global = nullptr;
        EngineFixture::TearDown();
    }
};
}

// The plate slides in from one plate width beyond the screen edge, three
// quarters of the way at 0.25 s (ease-out), and rests from 0.5 s on; the right
// HUD's plate is the mirror image.
TEST_F(BonusLabelTest, SlidesInFromTheEdgeOfItsSide)
{
    const struct {
        double age;
        float share;  // of the plate width still beyond the edge
    } steps[] = {{0.125, 0.5625f}, {0.25, 0.25f}, {0.375, 0.0625f}, {0.5, 0.0f}, {1.5, 0.0f}};
    for (int side : {-1, 1}) {
        BonusLabel label("Multikill", "1,000", 0xFFFF8000u, side);
        ASSERT_NE(label.pSkin, nullptr);
        EXPECT_EQ(label.color, 0xFFFF8000u);
        float w = label.pSkin->width;
        label.baseX = 100.0f;
        label.baseY = -40.0f;
        double age = 0.0;
        for (const auto& s : steps) {
            label.tick(0.0, s.age - age);
            age = s.age;
            EXPECT_FLOAT_EQ(label.position.x, 100.0f + static_cast<float>(side) * s.share * w)
                << "side " << side << " at " << s.age;
            EXPECT_EQ(label.position.y, -40.0f);
            EXPECT_EQ(label.scale.x, static_cast<float>(-side)) << "mirrored on the right";
        }
    }
}
