#include "cutscenes/BubbledFood.h"
#include "cutscenes/CutsceneCityInRubble.h"
#include "cutscenes/CutsceneEggCannonMet.h"
#include "cutscenes/CutsceneLostInSpace.h"
#include "cutscenes/CutsceneSpaceBurgerHeadquarters.h"
#include "cutscenes/CutsceneSupernova.h"
#include "cutscenes/CutsceneWrongTime.h"
#include "cutscenes/DroidEngine.h"
#include "cutscenes/EggCityFragment.h"
#include "cutscenes/ShipModel360.h"
#include "cutscenes/SpaceBurger.h"
#include "cutscenes/VorlenPuppet.h"
#include "effects/FadingFlare.h"
#include "effects/RingWave.h"
#include "effects/Sun.h"
#include "effects/SupernovaPlanet.h"
#include "engine/Qel.h"
#include "render/MovingCamera.h"
#include "render/QelAudio.h"
#include "render/SoundStream.h"
#include "support/SceneFixture.h"
#include <cmath>
#include <numbers>

// The scenes between the galactic core and the home solar system, on a screen
// 800 units wide and 600 high (w = 400, h = 300).
class CutsceneJourneyTest : public SceneFixture {};

// The city's pieces drift apart the whole page; the companion comes in and
// stops beside the hero; at the end the hero has shrunk nearly to nothing.
TEST_F(CutsceneJourneyTest, CityInRubbleArgumentAndDive)
{
    CutsceneCityInRubble page;
    auto pieces = liveChildren<EggCityFragment>(*page.pSceneLayer);
    ASSERT_EQ(pieces.size(), 16u);
    for (EggCityFragment* piece : pieces) {
        EXPECT_EQ(piece->position, (Vector3{1400.0f, 0.0f, 0.0f}));
        float speed = piece->velocity.length();
        EXPECT_NEAR(speed, 20.0f + 30.0f * (piece->scale.x - 0.5f) / 0.5f, 1e-3) << "larger pieces are faster";
        EXPECT_LT(piece->velocity.x, 0.0f) << "drifting leftwards";
        EXPECT_LE(std::fabs(piece->velocity.y), -piece->velocity.x + 1e-3f) << "within 45 degrees";
    }
    EXPECT_EQ(page.pCompanion->position.x, 3200.0f);
    runSceneTo(page, 25.2, 0.1);
    EXPECT_NEAR(page.pCompanion->position.x, 1000.0f, 1.0f) << "arrived beside the hero";
    EXPECT_NEAR(page.pCompanion->heading, std::numbers::pi_v<float>, 1e-4) << "facing the hero";
    runSceneTo(page, 118.0, 0.1);
    ASSERT_NE(page.pHero, nullptr);
    EXPECT_GT(page.pHero->scale.x, 0.0f);
    EXPECT_LT(page.pHero->scale.x, 0.1f);
    EXPECT_EQ(liveChildren<EggCityFragment>(*page.pSceneLayer).size(), 16u) << "no piece is removed";
}

// The ship comes out of the black hole to rest at three half screens; the old
// satellite drifts by shrinking and turning half round.
TEST_F(CutsceneJourneyTest, WrongTimeShipAndSatellite)
{
    CutsceneWrongTime page;
    EXPECT_EQ(page.pSputnik->position, (Vector3{-1600.0f, 0.0f, 0.0f}));
    runSceneTo(page, 9.0, 0.05);
    EXPECT_NEAR(page.pHero->position.x, 1200.0f, 0.5f);
    EXPECT_NEAR(page.pHero->scale.x, 1.0f, 1e-3);
    runSceneTo(page, 43.2, 0.05);
    EXPECT_NEAR(page.pSputnik->position.x, 1200.0f, 2.5f);
    EXPECT_NEAR(page.pSputnik->position.y, 360.0f, 2.5f);
    EXPECT_NEAR(page.pSputnik->scale.x, 0.5f, 1e-2);
    EXPECT_NEAR(page.pSputnik->rotation.z, std::numbers::pi_v<float>, 2e-2);
}

// The star flares at most once a tick, ever faster towards the end, and
// bursts into three rings of fire and a flash.
TEST_F(CutsceneJourneyTest, SupernovaFlaresAndExplodes)
{
    qel->maxFrameDuration = 5.0;
    CutsceneSupernova page;
    runSceneTo(page, 30.0, 0.1);
    EXPECT_EQ(page.camera()->shakeAmplitude, 0.019) << "flaring since 22.1 s";
    page.burstTimer = 0.0;
    tickScene(page, 4.0);
    EXPECT_EQ(page.burstTimer, 0.0) << "one flare for one long tick, the timer starting again from 0";
    EXPECT_EQ(page.camera()->shakeDuration, page.burstInterval);
    EXPECT_GE(page.burstInterval, 0.75);
    EXPECT_LE(page.burstInterval, 2.0);

    runSceneTo(page, 111.6, 0.05);
    EXPECT_NEAR(page.burstInterval, 0.1, 1e-6) << "full intensity from 111.1 s";
    runSceneTo(page, 112.2, 0.05);
    auto rings = liveChildren<RingWave>(*page.pSceneLayer);
    ASSERT_EQ(rings.size(), 3u);
    const UColor colours[] = {0xFFFF8000, 0xFFFFCC00, 0xFFFFFFFF};
    const double rates[] = {1.0, 0.8, 0.6};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rings[i]->color & 0xFFFFFF, colours[i] & 0xFFFFFF) << i;
        EXPECT_EQ(rings[i]->rate, rates[i]) << i;
        EXPECT_EQ(rings[i]->maxRadius, 1200.0f);
    }
    EXPECT_EQ(liveChildren<FadingFlare>(*page.pSceneLayer).size(), 1u);
}

// Two puppets a burst, one burst a tick however long; they fly at the ship,
// growing as they near.
TEST_F(CutsceneJourneyTest, LostInSpacePuppetSwarm)
{
    qel->maxFrameDuration = 5.0;
    CutsceneLostInSpace page;
    runSceneTo(page, 35.0, 0.1);
    EXPECT_EQ(page.pPuppetGroup->countChildren(), 0);
    tickScene(page, 0.3);
    auto puppets = liveChildren<VorlenPuppet>(*page.pPuppetGroup);
    ASSERT_EQ(puppets.size(), 2u);
    EXPECT_EQ(puppets[0]->homePosition, puppets[1]->homePosition) << "a burst rises from one point";
    EXPECT_LE(puppets[0]->homePosition.distance({800.0f, 0.0f, 0.0f}), 50.0f) << "within the planet";
    runSceneTo(page, 45.0, 0.05);
    VorlenPuppet* first = liveChildren<VorlenPuppet>(*page.pPuppetGroup).back();
    EXPECT_GT(first->progress, 0.45f);
    EXPECT_NEAR(first->scale.x, first->progress * first->progress, 1e-5);
    EXPECT_LT(first->basePosition.distance(page.pHero->position), first->homePosition.distance(page.pHero->position));
}

// The egg cannon creeps on by the clock alone; its music takes over at 17.1 s
// and fades at the end, leaving no music current.
TEST_F(CutsceneJourneyTest, EggCannonMetCreepsAndBringsItsMusic)
{
    CutsceneEggCannonMet page;
    page.onEnter(true);
    runSceneTo(page, 30.0, 0.1);
    EXPECT_NEAR(page.pCannon->position.x, 1800.0f + (1100.0f - 1800.0f) * 0.5f, 0.5f);
    EXPECT_EQ(page.pCannonOverlay->position, page.pCannon->position);
    EXPECT_EQ(qel->pQelAudio->pCurrentMusic, find("musicEggCannon"));
    EXPECT_NEAR(page.pHero->position.x, 900.0f, 1.0f) << "beside the cannon";
    runSceneTo(page, 56.2, 0.1);
    EXPECT_TRUE(page.bDone);
    EXPECT_EQ(qel->pQelAudio->pCurrentMusic, nullptr);
}

// The signs stand where the table puts them; the droid comes under the food,
// and the food bubbles pop one by one as they pass the middle.
TEST_F(CutsceneJourneyTest, HeadquartersBurgersDroidAndFood)
{
    CutsceneSpaceBurgerHeadquarters page;
    auto burgers = liveChildren<SpaceBurger>(*page.pSceneLayer);
    ASSERT_EQ(burgers.size(), 7u);
    EXPECT_EQ(burgers[4]->position, (Vector3{1000.0f, 150.0f, 0.0f}));
    EXPECT_EQ(burgers[4]->color, 0xFFDDDDDDu);
    EXPECT_EQ(burgers[2]->scale.x, 1.5f);
    EXPECT_EQ(liveChildren<Sun>(*page.pSceneLayer).front()->position, (Vector3{-2000.0f, 0.0f, 0.0f}));

    runSceneTo(page, 108.0, 0.1);
    ASSERT_NE(page.droid, nullptr);
    EXPECT_EQ(page.droid->nextSibling, page.foodGroup) << "drawn under the food";
    EXPECT_EQ(page.droid->basePosition, (Vector3{1600.0f, 0.0f, 0.0f}));
    runSceneTo(page, 112.2, 0.1);
    EXPECT_EQ(liveChildren<BubbledFood>(*page.foodGroup).size(), 32u);
    // The first bubble starts at 1.6 w = 640 and passes the middle after 640 / 150 s.
    runSceneTo(page, 112.1 + 640.0 / 150.0 - 0.15, 0.05);
    EXPECT_EQ(liveChildren<BubbledFood>(*page.foodGroup).size(), 32u);
    runSceneTo(page, 112.1 + 640.0 / 150.0 + 0.15, 0.05);
    EXPECT_EQ(liveChildren<BubbledFood>(*page.foodGroup).size(), 31u);
    runSceneTo(page, 133.0, 0.05);
    EXPECT_TRUE(liveChildren<BubbledFood>(*page.foodGroup).empty()) << "all popped by the end";
    EXPECT_NEAR(page.droid->basePosition.x, 640.0f, 10.0f) << "left to the right";
    EXPECT_EQ(page.droid->basePosition.y, 50.0f);
}
