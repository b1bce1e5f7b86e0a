#include "cutscenes/CutsceneHomeSweetHome.h"
#include "cutscenes/CutscenePortalOpening.h"
#include "cutscenes/CutsceneSupernova.h"
#include "cutscenes/ShipModel360.h"
#include "effects/Portal.h"
#include "engine/Qel.h"
#include "player/SpeechBubble.h"
#include "render/QelAudio.h"
#include "render/SoundChannel.h"
#include "support/SceneFixture.h"
#include <cmath>
#include <memory>
#include <numbers>

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

// Pages on which the hero passes through a portal: diving in from the left,
// or tumbling out to rest. The screen is 800 units wide (w = 400, h = 300).
class CutscenePassageTest : public SceneFixture {
protected:
    bool humPlays(ContextCutscenePassage& page) const
    {
        return qel->pQelAudio->backend.channelIsActive(page.sceneChannel.hChannel) == AudioChannelState::PLAYING;
    }
};

// Between 6.1 s and 8.1 s the ship still crosses the view while it shrinks
// into the portal: at 8.1 s it has five ninths of its size and has turned
// -16pi/3, which it keeps as 2pi/3.
TEST_F(CutscenePassageTest, DivingHeroAtTheEndOfItsFlight)
{
    CutscenePortalOpening page;
    page.onEnter(true);
    ASSERT_NE(page.pPortal, nullptr);
    EXPECT_EQ(page.pPortal->state, Portal::STATE_OPEN) << "open from the first frame";
    EXPECT_EQ(page.pHero->position, (Vector3{-1600.0f, 0.0f, 0.0f}));
    runSceneTo(page, 0.1, 0.1);
    EXPECT_NEAR(page.pHero->position.x, -400.0f, 1e-3) << "jumps onto its flight line at 0.1 s";

    runSceneTo(page, 8.1, 0.1);
    EXPECT_NEAR(page.totalTime, 8.1, 1e-9);
    EXPECT_NEAR(page.pHero->scale.x, 5.0f / 9.0f, 1e-5);
    EXPECT_NEAR(page.pHero->scale.y, 5.0f / 9.0f, 1e-5);
    EXPECT_NEAR(page.pHero->heading, 2.0f * PI / 3.0f, 1e-4) << "-16pi/3 wrapped";
    EXPECT_NEAR(page.pHero->position.x, 3200.0f, 12.0f) << "just short of the portal";
    EXPECT_TRUE(humPlays(page));

    runSceneTo(page, 9.15, 0.1);
    EXPECT_EQ(page.pHero, nullptr) << "gone at 9.1 s";
    EXPECT_TRUE(liveChildren<ShipModel360>(*page.pSceneLayer).empty());
    EXPECT_EQ(page.pPortal->state, Portal::STATE_CLOSING);
    page.onExit(true);
    EXPECT_FALSE(humPlays(page)) << "leaving the page stops the hum";
}

// One long tick from before 6.1 s to after 7.1 s starts the hum and shows the
// hero's line in that tick.
TEST_F(CutscenePassageTest, LongTickFiresTheHumAndTheLine)
{
    CutscenePortalOpening page;
    qel->maxFrameDuration = 5.0;
    runSceneTo(page, 6.0, 0.1);
    EXPECT_FALSE(humPlays(page)) << "silent before 6.1 s";
    EXPECT_TRUE(liveChildren<SpeechBubble>(*page.pSceneLayer).empty());
    tickScene(page, 1.2);
    EXPECT_TRUE(humPlays(page));
    EXPECT_EQ(liveChildren<SpeechBubble>(*page.pSceneLayer).size(), 1u);
}

// The ship tumbles out of the portal and comes to rest nose right at full size.
TEST_F(CutscenePassageTest, HeroTumblesOutAndRests)
{
    CutsceneSupernova page;
    runSceneTo(page, 3.0, 0.1);
    EXPECT_EQ(page.pHero, nullptr) << "no ship before 3.1 s";
    ASSERT_NE(page.pPortal, nullptr) << "the portal opened at 1.1 s";
    EXPECT_EQ(page.pPortal->state, Portal::STATE_OPENING);
    EXPECT_TRUE(humPlays(page));
    runSceneTo(page, 4.6, 0.1);
    ASSERT_NE(page.pHero, nullptr);
    EXPECT_NEAR(page.pHero->scale.x, 0.75f, 1e-3) << "halfway out";
    runSceneTo(page, 7.0, 0.1);
    EXPECT_NEAR(page.pHero->position.x, 800.0f, 1.0f);
    EXPECT_NEAR(page.pHero->position.y, 0.0f, 1e-3);
    EXPECT_NEAR(page.pHero->scale.x, 1.0f, 1e-3);
    EXPECT_NEAR(std::fmod(page.pHero->heading + PI, 2.0f * PI) - PI, 0.0f, 1e-2) << "nose right";
    EXPECT_EQ(page.pPortal->state, Portal::STATE_CLOSING);
}

// A tick that passes both 3.1 s and 6.1 s makes the ship and closes the
// portal without any step of the tumble: the ship stays at the origin.
TEST_F(CutscenePassageTest, TickOverTheWholeTumbleLeavesTheShipAtTheOrigin)
{
    qel->maxFrameDuration = 5.0;
    CutsceneSupernova page;
    runSceneTo(page, 3.0, 0.1);
    tickScene(page, 3.2);
    ASSERT_NE(page.pHero, nullptr);
    EXPECT_EQ(page.pHero->position, (Vector3{}));
    EXPECT_EQ(page.pHero->scale.x, 1.0f);
    EXPECT_EQ(page.pHero->heading, 0.0f);
    EXPECT_EQ(page.pPortal->state, Portal::STATE_CLOSING);
}

// Home: out of the portal to the middle of the view, then looking left and
// right again.
TEST_F(CutscenePassageTest, HomecomingShipLooksAround)
{
    CutsceneHomeSweetHome page;
    EXPECT_EQ(page.pMusic, nullptr) << "the theme of the map plays on";
    runSceneTo(page, 7.0, 0.05);
    ASSERT_NE(page.pHero, nullptr);
    EXPECT_NEAR(page.pHero->position.x, 0.0f, 1.0f);
    EXPECT_NEAR(page.pHero->scale.x, 1.0f, 1e-3);
    runSceneTo(page, 8.35, 0.01);
    EXPECT_NEAR(page.pHero->heading, PI / 2.0f, 0.05f) << "half turned to the left";
    runSceneTo(page, 8.7, 0.01);
    EXPECT_NEAR(page.pHero->heading, PI, 0.1f) << "looking left";
    runSceneTo(page, 9.7, 0.01);
    EXPECT_NEAR(std::fmod(page.pHero->heading + PI, 2.0f * PI) - PI, 0.0f, 0.1f) << "right again";
}

// A page deleted while current, as when the game ends in the middle of it,
// has not been left; its hum stops all the same.
TEST_F(CutscenePassageTest, DeletedPageStopsItsHum)
{
    auto page = std::make_unique<CutscenePortalOpening>();
    runSceneTo(*page, 7.0, 0.1);
    ASSERT_TRUE(humPlays(*page));
    AudioHandle hum = page->sceneChannel.hChannel;
    page.reset();
    EXPECT_NE(qel->pQelAudio->backend.channelIsActive(hum), AudioChannelState::PLAYING);
}
