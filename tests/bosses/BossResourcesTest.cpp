#include "bosses/BossChickColored.h"
#include "bosses/BossCrabA.h"
#include "bosses/BossInfinichickA.h"
#include "bosses/BossInfinichickB.h"
#include "bosses/BossSuperchickA.h"
#include "bosses/BossSuperchickB.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "game/CollisionVolume.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "support/BossFightFixture.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

const ::testing::ExitedWithCode FATAL(255);

// The chick bosses' and the crab's own pictures and sounds, with the whole
// catalogue loaded as the program loads it.
class BossResourcesTest : public BossFightFixture {
protected:
    ResourceManager& resources() { return *qel->pResourceManager; }
    BossCrabA* crab() { return makeBoss<BossCrabA>([](BossCrabA& c) { c.rpc_local_construct(); }); }
    // A hit on the crab's sphere on every machine, as a bullet's hit.
    void hit(BossCrabA* target, int amount)
    {
        auto* volume = static_cast<CollisionVolume*>(target->collisionVolumes.firstChild);
        onServer([&] { volume->rpc_local_damage(nullptr, amount, 0, target->position.x, target->position.y, 0.0f); });
        frame();
    }
};

// A damaged data archive: a boss whose head sheet, apron, body sprite, shell
// frame or sound is missing ends the program with the resource's name.
TEST_F(BossResourcesTest, AMissingPictureOrSoundOfABossEndsTheProgram)
{
    struct Case {
        const char* missing;
        std::function<void()> build;
    };
    const Case cases[] = {
        {"bosschickHead", [] { BossChick boss; }},
        {"bosschickBody:1", [] { BossChickColored boss; }},
        {"infinichickHead", [] { BossInfinichickB boss; }},
        {"infinichickBody:0", [] { BossInfinichickA boss; }},
        {"ironchefApron", [] { BossSuperchickA boss; }},
        {"superchickBody:0", [] { BossSuperchickB boss; }},
        {"bossCrabBody:0", [] { BossCrabA crab; }},
        {"engineCrab", [&] { crab(); }},
        {"bossCrabBody:7", [&] { hit(crab(), BossCrabA::VARIANT.hitPoints / 4); }},
        {"ricochets", [&] { hit(crab(), 100); }},
        {"explosionGlass", [&] { hit(crab(), 1 << 26); }},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                resources().map.erase(c.missing);
                c.build();
            },
            FATAL, std::string("Could not find resource '") + c.missing + "'\\.");
    }
}

// Built with the whole catalogue every piece is found; with no catalogue
// loaded (tools, and tests without pictures) a boss goes without the missing
// one.
TEST_F(BossResourcesTest, APieceIsRequiredOnlyOnceTheCatalogueIsLoaded)
{
    auto shows = [&](const QelBase* piece, const char* name) { return piece == resources().find(name, false); };
    {
        BossSuperchickA chick;
        EXPECT_TRUE(shows(chick.body.pHeadSheet, "superchickHead"));
        EXPECT_TRUE(shows(chick.body.pApronSheet, "ironchefApron"));
        EXPECT_TRUE(shows(chick.body.body.pSkin, "superchickBody:0"));
        BossChick plain;
        EXPECT_TRUE(shows(plain.body.bodyLayers[1].pSkin, "bosschickBody:1"));
        BossCrabA crab;
        EXPECT_TRUE(shows(crab.bodyPieces[0].pSkin, "bossCrabBody:0"));
    }
    resources().bCatalogueLoaded = false;
    for (const char* name : {"superchickHead", "ironchefApron", "superchickBody:0", "bossCrabBody:0"})
        resources().map.erase(name);
    BossSuperchickA chick;
    EXPECT_EQ(chick.body.pHeadSheet, nullptr);
    EXPECT_EQ(chick.body.pApronSheet, nullptr);
    EXPECT_EQ(chick.body.body.pSkin, nullptr);
    BossCrabA crab;
    EXPECT_EQ(crab.bodyPieces[0].pSkin, nullptr);
}

}
