/*
 * Renders enemies, their parts and player shots from the generated data archive into one frame and
 * checks that each shows up where it was put. The fixture starts the engine, skips the test when
 * the archive file is absent, starts the global state from it and makes a fresh Context the
 * engine's current one; TearDown undoes these steps in reverse. Each test places objects with
 * at<T>, sets by hand the parts a client's tick would set, draws the context with drawAlone and
 * asserts that some pixel in each screen box differs from the background.
 */
#include "app/Global.h"
#include "effects/ElectricityArcSkin.h"
#include "enemies/Astronaut.h"
#include "enemies/Barrier1.h"
#include "enemies/Barrier2.h"
#include "enemies/BarrierApplecore.h"
#include "enemies/Bomb.h"
#include "enemies/Bubble.h"
#include "enemies/Chick.h"
#include "enemies/Feather.h"
#include "enemies/Fence.h"
#include "effects/EffectTools.h"
#include "enemies/DroidHead.h"
#include "enemies/DroidHeadGunner.h"
#include "enemies/FoodBubble.h"
#include "enemies/Football.h"
#include "enemies/UfoPilotA.h"
#include "enemies/UfoPilotB.h"
#include "enemies/UfoPilotC.h"
#include "render/Quad.h"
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

// Enemies and their shots drawn with the generated art on the OpenGL
// device of the offscreen driver. Set KRT_KEEP_SCREENSHOTS to a folder to
// keep the picture.
class EnemiesGlTest : public GlEngineFixture {
protected:
    // Opaque black, passed both as the colour drawAlone clears to and as the value anyLit compares
    // each pixel against.
    static constexpr uint32_t BACKGROUND = 0xFF000000u;

    void SetUp() override
    {
        startEngine();
        // The check comes after startEngine, so the base TearDown still has an engine to stop when
        // the test is skipped; view and global are then still null, and deleting a null pointer
        // does nothing.
        if (!std::filesystem::exists(GeneratedArchive::path()))
            GTEST_SKIP() << "no generated data archive";
        GeneratedArchive::startGlobal();
        view = new Context;
        // Every object added by at<T> becomes a child of this context, and it is the context
        // drawn.
        qel->currentContext = view;
    }
    void TearDown() override
    {
        // The engine lets go of the context before it is freed, so it is never left pointing at a
        // deleted Context.
        qel->currentContext = nullptr;
        delete view;
        // Frees the global state made by GeneratedArchive::startGlobal and nulls it before the
        // engine fixture tears down.
        delete global;
        global = nullptr;
        GlEngineFixture::TearDown();
    }
    template <class T> T* at(float x, float y)
    {
        // setPosition runs before updateVisual so the visual is built at the final place; the
        // object is not deleted here and stays a child of view.
        auto* object = new T;
        object->setPosition(x, y, 0.0f);
        object->updateVisual();
        view->addChild(object);
        return object;
    }

    // The parts a client's tick would place: the sprite at the body.
    static void placePart(Renderable& part, Skin* skin, const Renderable& body)
    {
        // Hands over the addresses of the body's own position, rotation and scale rather than
        // values, with the skin to draw.
        part.setTransform(skin, &body.position, &body.rotation, &body.scale);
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
    // Each box is {left, bottom, right, top} around one placement: the first Vorlen at (-200, 100)
    // is checked from x -250 to -150 and y 60 to 140.
    const int boxes[][4] = {{-250, 60, -150, 140}, {-50, 60, 50, 140}, {180, 80, 220, 120}, {-110, -160, -90, -140},
                            {60, -190, 140, -110}};
    for (auto [left, bottom, right, top] : boxes)
        EXPECT_TRUE(anyLit(pixels, BACKGROUND, left, bottom, right, top)) << left << ", " << bottom;
    // The wings reach out beside the body.
    EXPECT_TRUE(anyLit(pixels, BACKGROUND, -240, 95, -225, 115));
}

TEST_F(EnemiesGlTest, BombBubbleAstronautFeatherBarriersAndAFenceShow)
{
    at<Bomb>(-300, 150);
    at<Bubble>(-150, 150);
    at<Astronaut>(0, 150);
    at<Feather>(220, 150);
    at<Barrier1>(-300, -100)->updateDamageStageSkin();
    auto* bent = at<Barrier2>(-150, -100);
    // The bend is set before updateDamageStageSkin runs, so that call sees it.
    bent->bend = 0.8f;
    bent->updateDamageStageSkin();
    at<BarrierApplecore>(0, -100)->updateDamageStageSkin();
    // A fence that is on, from (150, -100) to (350, -100), with its caps.
    auto* fence = at<Fence>(150, -100);
    // The fence is switched on by hand: state, its arc length, the arc's own length, one 1/64 s
    // arc tick and the alignment, all before updateVisual.
    fence->state = Fence::STATE_ON;
    fence->arcLength = 200.0f;
    fence->arc->setLength(200.0f, 1.0f, 0.0f);
    fence->arc->tick(0.0, 1.0 / 64.0);
    fence->arc->setAlignment(4);
    fence->updateVisual();
    Vector3 end{350.0f, -100.0f, 0.0f};
    // A half turn about z, so the second cap at (350, -100) faces back toward the first.
    Vector3 turned{0.0f, 0.0f, 3.1415927f};
    // The first cap takes the fence's own position and rotation; neither cap gets a skin or a
    // scale here.
    fence->endpointSpriteA.setTransform(nullptr, &fence->position, &fence->rotation, nullptr);
    fence->endpointSpriteB.setTransform(nullptr, &end, &turned, nullptr);
    std::vector<uint32_t> pixels = drawAlone(*view, BACKGROUND, "enemykinds.bmp");
    // The last three boxes check the middle of the 200-unit arc and the caps at x 150 and 350.
    const int boxes[][4] = {{-320, 130, -280, 170}, {-180, 120, -120, 180}, {-20, 130, 20, 170}, {180, 130, 260, 170},
                            {-330, -110, -270, -90}, {-180, -110, -120, -90}, {-20, -115, 20, -85},
                            {230, -105, 270, -95}, {140, -110, 160, -90}, {340, -110, 360, -90}};
    for (auto [left, bottom, right, top] : boxes)
        EXPECT_TRUE(anyLit(pixels, BACKGROUND, left, bottom, right, top)) << left << ", " << bottom;
}

TEST_F(EnemiesGlTest, SaucersWithTheirPilotsDroidsWithTheirFlamesABubbleWithFoodAndABallShow)
{
    float x = -300.0f;
    // Each pilot is cast to UfoSaucer so the braced list has one element type.
    for (UfoSaucer* saucer : {static_cast<UfoSaucer*>(at<UfoPilotA>(x, 150)), static_cast<UfoSaucer*>(at<UfoPilotB>(x + 150, 150)),
                              static_cast<UfoSaucer*>(at<UfoPilotC>(x + 300, 150))})
        placePart(saucer->saucerSprite, EffectTools::findSprite("ufoSaucer:0"), *saucer);
    // The loop's last at call added the UfoPilotC, so it is the context's last child.
    auto* vorlenSaucer = static_cast<UfoPilotC*>(view->lastChild);
    placePart(vorlenSaucer->overlaySprite, vorlenSaucer->overlaySprite.pSkin, *vorlenSaucer);
    for (Droid* droid : {static_cast<Droid*>(at<DroidHead>(-250, -50)), static_cast<Droid*>(at<DroidHeadGunner>(-100, -50))})
        placePart(droid->engineSprite, EffectTools::findSprite("droidEngine:0"), *droid);
    auto* bubble = at<FoodBubble>(100, -50);
    // The food type is set first, then netPostReplicate runs on it as it would after a copy, and
    // only then is the bubble scaled and its food sprite placed.
    bubble->foodType = 5;
    bubble->netPostReplicate();
    bubble->setScale(bubble->baseScale);
    placePart(bubble->foodSprite, bubble->foodSprite.pSkin, *bubble);
    at<Football>(250, -50);

    std::vector<uint32_t> pixels = drawAlone(*view, BACKGROUND, "saucers-and-droids.bmp");
    const int boxes[][4] = {{-330, 120, -270, 180}, {-180, 120, -120, 180}, {-30, 120, 30, 180}, {-275, -75, -225, -25},
                            {-125, -75, -75, -25},  {60, -90, 140, -10},    {240, -60, 260, -40}};
    for (auto [left, bottom, right, top] : boxes)
        EXPECT_TRUE(anyLit(pixels, BACKGROUND, left, bottom, right, top)) << left << ", " << bottom;
}
