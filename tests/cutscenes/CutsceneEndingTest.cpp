/*
 * Checks the four pages of the ending by running each from its start with runSceneTo and tickScene
 * at fixed steps, then checking positions, child objects and music at chosen times. The cannon's
 * shake offsets are checked apart from any page through the static shakeOffset. Each page is a
 * local object, built fresh for its test.
 */
#include "cutscenes/CutsceneDroid.h"
#include "cutscenes/CutsceneEggCannonDestroyed.h"
#include "cutscenes/CutsceneTheEnd.h"
#include "cutscenes/CutsceneVictory.h"
#include "cutscenes/DroidEngine.h"
#include "cutscenes/ShipModel360.h"
#include "effects/DebrisBurst.h"
#include "effects/FireTrailBurst.h"
#include "effects/SparkBurst.h"
#include "engine/Qel.h"
#include "menus/ContextCredits.h"
#include "menus/TitleLogo.h"
#include "render/MovingCamera.h"
#include "render/ExplosionParticleBurst.h"
#include "render/QelAudio.h"
#include "render/SoundStream.h"
#include "render/TextLabel.h"
#include "support/SceneFixture.h"
#include <cmath>

// The four pages of the ending, on a screen 800 units wide and 600 high
// (w = 400, h = 300).
class CutsceneEndingTest : public SceneFixture {};

// The cannon trembles within a unit of its rest, starting each shock at rest.
TEST_F(CutsceneEndingTest, CannonShockOffsets)
{
    struct Case {
        double t, start, length;
        int multiplier;
    };
    const Case cases[] = {{1.0, 1.0, 0.5, 1}, {3.0, 3.0, 1.0, 1}, {5.0, 5.0, 2.0, 2}};
    for (const Case& c : cases) {
        Vector3 atStart = CutsceneEggCannonDestroyed::shakeOffset(c.t, c.start, c.length, c.multiplier);
        EXPECT_NEAR(atStart.x, 0.0f, 1e-5) << c.start;
        EXPECT_NEAR(atStart.y, 0.0f, 1e-5) << c.start;
        // At fraction u of a shock each axis stays within 1 - u, so the length stays within √2·(1
        // - u). At u = 0.55 that bound is about 0.64.
        for (double u = 0.05; u < 1.0; u += 0.1) {
            Vector3 offset = CutsceneEggCannonDestroyed::shakeOffset(c.start + u * c.length, c.start, c.length,
                                                                     c.multiplier);
            EXPECT_LE(offset.length(), std::sqrt(2.0f) * static_cast<float>(1.0 - u) + 1e-5f) << c.start << " " << u;
        }
    }
}

// Sparks, the sweep of explosions (one burst a tick, however long), the cannon
// gone, the victory music and the hero leaving.
TEST_F(CutsceneEndingTest, EggCannonBurstsAndIsGone)
{
    // Raised so that the long 0.3 s tick below is taken at its full length.
    qel->maxFrameDuration = 5.0;
    CutsceneEggCannonDestroyed page;
    EXPECT_EQ(page.cannonCentre, (Vector3{100.0f, 0.0f, 0.0f}));
    EXPECT_EQ(page.pHero->scale.x, 0.25f);
    runSceneTo(page, 6.05, 0.05);
    // By 6.05 s something has been put between the back and front cannon layers.
    EXPECT_NE(page.cannonFront->prevSibling, page.cannonBack) << "sparks and a flash put under the front layer";

    runSceneTo(page, 13.95, 0.05);
    tickScene(page, 0.3);
    // A single 0.3 s tick near 14 s adds one set of bursts: 1 fire trail, 1 debris burst, 3 spark
    // bursts and 1 explosion.
    EXPECT_EQ(liveChildren<FireTrailBurst>(*page.pSceneLayer).size(), 1u) << "one burst in a 0.3 s tick";
    EXPECT_EQ(liveChildren<DebrisBurst>(*page.pSceneLayer).size(), 1u);
    EXPECT_EQ(liveChildren<SparkBurst>(*page.pSceneLayer).size(), 3u);
    EXPECT_EQ(liveChildren<ExplosionParticleBurst>(*page.pSceneLayer).size(), 1u);
    EXPECT_EQ(page.camera()->shakeAmplitude, 0.08);

    runSceneTo(page, 16.05, 0.05);
    EXPECT_EQ(page.cannonFront, nullptr);
    EXPECT_EQ(page.cannonBack, nullptr);
    runSceneTo(page, 20.05, 0.05);
    EXPECT_EQ(qel->pQelAudio->pCurrentMusic, find("musicWin"));
    runSceneTo(page, 27.0, 0.05);
    // -180 + 680·0.25 = -10, with the hero drawn at a quarter scale.
    EXPECT_NEAR(page.pHero->position.x, -180.0f + 680.0f * 0.25f, 1.0f) << "accelerating to the right";
    EXPECT_NEAR(page.pHero->thrust.value, 1.0f, 1e-4) << "full thrust 2 s after 22 s";
}

// Home past the sun and the Earth, swinging and rocking less and less, to
// rest beside the burger sign.
TEST_F(CutsceneEndingTest, VictoryVoyage)
{
    CutsceneVictory page;
    page.onEnter(true);
    EXPECT_EQ(qel->pQelAudio->pCurrentMusic, find("musicWin"));
    runSceneTo(page, 0.01, 0.01);
    EXPECT_NEAR(page.pHero->position.x, -1800.0f, 1e-3);
    EXPECT_NEAR(page.pHero->position.y, -50.0f, 1e-3) << "no swing yet";
    // The roll starts at -0.2·sin(t); by 25.1 s it has fallen to -0.1·sin(t).
    EXPECT_NEAR(page.pHero->rotation.z, -0.2f * std::sin(0.01f), 1e-5);

    runSceneTo(page, 25.1, 0.01);
    EXPECT_NEAR(page.totalTime, 25.1, 1e-6);
    // x eases from -1800 to 725 along a quarter sine over 60 s. At 25 s, sin(25/60 · π/2) ≈ 0.609,
    // which gives x ≈ -263.
    float x = -1800.0f + (725.0f + 1800.0f) * std::sin(static_cast<float>(25.0 / 60.0) * 1.5707964f);
    EXPECT_NEAR(page.pHero->position.x, x, 0.5f);
    // The height swings by 100·cos(t) around -50.
    EXPECT_NEAR(page.pHero->position.y, -50.0f + 100.0f * std::cos(25.1f), 0.05f);
    EXPECT_NEAR(page.pHero->rotation.z, -0.1f * std::sin(25.1f), 1e-3);

    runSceneTo(page, 62.0, 0.05);
    EXPECT_NEAR(page.pHero->position.x, 725.0f, 0.5f) << "at rest by the sign";
    EXPECT_NEAR(page.pHero->thrust.value, 0.25f, 0.05f) << "calmed down from 50 s";
    runSceneTo(page, 110.0, 0.05);
    EXPECT_EQ(qel->pQelAudio->pCurrentMusic, nullptr) << "faded at 109.6 s";
}

// The presentation line, then the logo, then the crawl that closes with the
// end's heading, all round the middle of the view at four half screens.
TEST_F(CutsceneEndingTest, ClosingTitles)
{
    CutsceneTheEnd page;
    // The camera sits at x = 1600, so each label and the logo are placed round that x.
    EXPECT_EQ(page.camera()->position.x, 1600.0f);
    runSceneTo(page, 2.5, 0.05);
    auto labels = liveChildren<TextLabel>(*page.pSceneLayer);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, "Halvorn studios presented");
    EXPECT_EQ(labels[0]->alignment, 0x15);
    EXPECT_FALSE(labels[0]->bShadow);
    EXPECT_EQ(labels[0]->position, (Vector3{1600.0f, 0.0f, 0.0f}));
    runSceneTo(page, 5.5, 0.05);
    EXPECT_TRUE(liveChildren<TextLabel>(*page.pSceneLayer).empty()) << "gone at 5 s";
    EXPECT_TRUE(liveChildren<TitleLogo>(*page.pSceneLayer).empty()) << "not yet begun";
    runSceneTo(page, 10.0, 0.05);
    EXPECT_EQ(liveChildren<TitleLogo>(*page.pSceneLayer).size(), 1u);
    runSceneTo(page, 18.05, 0.05);
    EXPECT_TRUE(liveChildren<TitleLogo>(*page.pSceneLayer).empty());
    // The crawl is a child of the page itself, not of its scene layer.
    auto crawls = liveChildren<ContextCredits>(page);
    ASSERT_EQ(crawls.size(), 1u);
    auto lines = liveChildren<TextLabel>(*crawls[0]->pLines);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()->text, "THE END");
}

// The lone droid glides in, flashes and drifts off; seventy-five more stream
// past, the far ones small, grey and slow.
TEST_F(CutsceneEndingTest, DroidAndItsSwarm)
{
    CutsceneDroid page;
    EXPECT_EQ(page.droid->basePosition, (Vector3{4000.0f, 0.0f, 0.0f}));
    runSceneTo(page, 1.05, 0.05);
    // An ease-out curve, 0.05 s into a 3 s glide: 1 - (1 - 0.05/3)² ≈ 0.033, so x ≈ 2080 - 9.3 ≈
    // 2070.7.
    float eased = 1.0f - (1.0f - 0.05f / 3.0f) * (1.0f - 0.05f / 3.0f);
    EXPECT_NEAR(page.droid->basePosition.x, 2080.0f - 280.0f * eased, 0.5f) << "from just outside the right edge";
    runSceneTo(page, 8.12, 0.02);
    auto swarm = liveChildren<DroidEngine>(*page.droneGroup);
    ASSERT_EQ(swarm.size(), 75u);
    // The first drone in the group is the farthest: the smallest at 0.25 scale, and grey.
    DroidEngine* farthest = swarm.front();
    EXPECT_EQ(farthest->droidScale, 0.25f);
    EXPECT_EQ(farthest->color, 0xFF808080u);
    float x = farthest->basePosition.x;
    // The lower bound allows 0.04 s of travel at 40 units a second.
    EXPECT_GE(x, 2040.0f - 40.0f * 0.04f);
    EXPECT_LT(x, 2200.0f);
    EXPECT_GT(swarm.back()->droidScale, 0.95f);
    runSceneTo(page, 9.12, 0.02);
    // In one more second the drone moves 40 units to the left.
    EXPECT_NEAR(farthest->basePosition.x, x - 40.0f, 0.05f) << "40 units a second";
    EXPECT_LT(page.droid->basePosition.x, 1800.0f) << "drifting left";
}
