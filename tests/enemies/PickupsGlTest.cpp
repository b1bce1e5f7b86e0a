/*
 * Draws a gift, a coin, food, a key and a damaged egg shell from the generated archive into an
 * offscreen OpenGL view, then checks the pixels. Each object must light its area, the weapon 0
 * gift must read red and the coin gold. The fixture starts the engine, the global data and a
 * current Context, and tears them down in reverse order.
 */
#include "app/Global.h"
#include "enemies/CollectibleCoin.h"
#include "enemies/CollectibleFood.h"
#include "enemies/CollectibleGift.h"
#include "enemies/CollectibleKey.h"
#include "enemies/EggShell.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "support/GeneratedArchive.h"
#include "support/GlEngineFixture.h"
#include <gtest/gtest.h>

// The pickups and an egg shell drawn with the generated art on the OpenGL
// device of the offscreen driver. Set KRT_KEEP_SCREENSHOTS to a folder to
// keep the picture.
class PickupsGlTest : public GlEngineFixture {
protected:
    // Opaque black in the ARGB layout that the colour checks below unpack.
    static constexpr uint32_t BACKGROUND = 0xFF000000u;

    void SetUp() override
    {
        startEngine();
        GeneratedArchive::startGlobal();
        view = new Context;
        qel->currentContext = view;
    }
    void TearDown() override
    {
        // The context stops being current before it is deleted.
        qel->currentContext = nullptr;
        delete view;
        delete global;
        global = nullptr;
        GlEngineFixture::TearDown();
    }
    template <class T> T* place(float x, float y)
    {
        auto* object = new T;
        object->setPosition(x, y, 0.0f);
        view->addChild(object);
        return object;
    }

    Context* view = nullptr;
};

TEST_F(PickupsGlTest, GiftsCoinsFoodKeysAndShellsShowTheirLooks)
{
    auto* gift = place<CollectibleGift>(-240, 100);
    gift->weaponType = 0;
    auto* coin = place<CollectibleCoin>(-80, 100);
    coin->value = 2;
    auto* food = place<CollectibleFood>(80, 100);
    food->type = 9;
    auto* key = place<CollectibleKey>(240, 100);
    auto* shell = place<EggShell>(0, -120);
    shell->classprop_numDamageStages = 4;
    shell->damageStage = 2;
    // netPostReplicate runs only after weaponType, value and type have been set above.
    for (Collectible* pickup : std::initializer_list<Collectible*>{gift, coin, food})
        pickup->netPostReplicate();
    shell->updateDamageStageSkin();
    for (Collectible* pickup : std::initializer_list<Collectible*>{gift, coin, food, key})
        pickup->tick(0.25, 0.0);
    shell->updateVisual();

    std::vector<uint32_t> pixels = drawAlone(*view, BACKGROUND, "pickups.bmp");
    for (int x : {-240, -80, 80, 240})
        EXPECT_TRUE(anyLit(pixels, BACKGROUND, x - 10, 90, x + 10, 110)) << "a pickup at x = " << x;
    EXPECT_TRUE(anyLit(pixels, BACKGROUND, -20, -140, 20, -100)) << "the shell";
    uint32_t box = pixelAtUnits(pixels, -240, 94);
    // Bits 16 to 23 are red and bits 8 to 15 are green, and red must be more than twice green.
    EXPECT_GT((box >> 16) & 0xFF, 2 * ((box >> 8) & 0xFF)) << "the weapon 0 gift is red: " << colorText(box);
    EXPECT_TRUE(anyLit(pixels, BACKGROUND, 225, 112, 255, 118)) << "the key's glow";
    uint32_t gold = pixelAtUnits(pixels, -80, 100);
    EXPECT_GT((gold >> 16) & 0xFF, (gold & 0xFF)) << "coins are gold: " << colorText(gold);
}
