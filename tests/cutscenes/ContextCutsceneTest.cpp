/*
 * Checks ContextCutscene, a scene that owns a scene layer and a caption layer, by building one for
 * each test and ticking it with the SceneFixture helpers. It covers the caption area and its
 * expiry, the one-tick timing helpers isTime and isDuring, bubble widths near the view's edges,
 * speech bubbles that follow their speakers and beep, camera slides that blend from the camera's
 * current place, and whether the scene's music starts on entering. Ships are added only by
 * addShips, so a test without them runs with no hero or companion.
 */
#include "app/Global.h"
#include "cutscenes/ContextCutscene.h"
#include "cutscenes/ShipModel360Classic.h"
#include "cutscenes/ShipModel360Rovuzid.h"
#include "effects/MessageArea.h"
#include "engine/Qel.h"
#include "player/SpeechBubble.h"
#include "render/MovingCamera.h"
#include "render/QelAudio.h"
#include "render/Sound.h"
#include "render/SoundStream.h"
#include "support/SceneFixture.h"
#include <memory>
#include <vector>

class ContextCutsceneTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The base SetUp may skip the test, and then no scene is made.
        if (!IsSkipped())
            scene = std::make_unique<ContextCutscene>();
    }
    void TearDown() override
    {
        // The scene is destroyed before the fixture's own teardown runs.
        scene.reset();
        SceneFixture::TearDown();
    }
    // A scene with the hero at hero x and, when asked, the companion.
    void addShips(float heroX, bool bCompanion)
    {
        scene->pHero = new ShipModel360Classic;
        scene->pHero->position = {heroX, 0.0f, 0.0f};
        scene->pSceneLayer->addChild(scene->pHero);
        if (!bCompanion)
            return;
        scene->pCompanion = new ShipModel360Rovuzid;
        scene->pSceneLayer->addChild(scene->pCompanion);
    }
    // The found object is cast without a check, so the name must refer to a Sound.
    Sound& sound(const char* name) { return *static_cast<Sound*>(find(name)); }

    std::unique_ptr<ContextCutscene> scene;
};

TEST_F(ContextCutsceneTest, LayersAndCaptionArea)
{
    EXPECT_EQ(scene->firstChild, scene->pSceneLayer);
    EXPECT_EQ(scene->pSceneLayer->nextSibling, scene->pCaptionLayer);
    EXPECT_EQ(scene->pCaption->getParentObject(), scene->pCaptionLayer);
    // The caption sits 10 units in from the edge at -300 of a view 600 high.
    EXPECT_EQ(scene->pCaption->y, 10.0f - 300.0f);
    EXPECT_EQ(scene->pCaption->width, 720.0f);
    EXPECT_EQ(scene->pCaption->alignment, 0x24);
    EXPECT_TRUE(scene->pCaption->bPerLetter);
    EXPECT_EQ(scene->pCaption->font, global->fontLarge);

    scene->showCaption("Short", 0.5);
    runSceneTo(*scene, 2.0, 0.05);
    EXPECT_EQ(scene->pCaption->firstChild, nullptr) << "the caption has gone";
    // When its time runs out the text inside the caption goes, but the caption area itself stays.
    EXPECT_FALSE(scene->pCaption->bRemoved) << "the area stays for the next caption";
}

TEST_F(ContextCutsceneTest, OneShotEventsFireInExactlyOneTick)
{
    struct Case {
        double T;
        double t;
        double dt;
        bool bFires;
    };
    // Every case fits a window of (t - dt, t]. For example, 1.0 at t = 1.02 with dt 0.02 falls on
    // the open lower end and does not fire, so an event on a tick boundary fires in exactly one
    // tick; dt = 0 never fires.
    const Case cases[] = {
        {1.0, 1.0, 0.02, true},  {1.0, 0.99, 0.02, false}, {1.0, 1.02, 0.02, false},
        {1.0, 1.0, 0.0, false},  {1.1, 1.4, 0.5, true},    {1.3, 1.4, 0.5, true},
        {0.1, 0.1, 0.1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContextCutscene::isTime(c.T, c.t, c.dt), c.bFires) << c.T << " at " << c.t << " - " << c.dt;
    // isDuring includes the start and excludes the end: it is true at 2.0 and false at 3.0.
    EXPECT_TRUE(ContextCutscene::isDuring(2.0, 3.0, 2.0));
    EXPECT_FALSE(ContextCutscene::isDuring(2.0, 3.0, 3.0));
}

TEST_F(ContextCutsceneTest, BubblesNarrowNearTheEdgeTheyExtendTo)
{
    struct Case {
        float anchorX;
        bool bLeft;
        float width;
    };
    // The view spans -400 .. 400; bubbles keep 5 units inside it.
    const Case cases[] = {
        {20.0f, false, 266.0f}, {220.0f, false, 175.0f}, {129.0f, false, 266.0f},
        {-320.0f, true, 75.0f}, {-320.0f, false, 266.0f}, {200.0f, true, 266.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(scene->bubbleWidth(c.anchorX, c.bLeft), c.width) << c.anchorX << " " << c.bLeft;

    scene->setCameraPosition(1000.0f, 0.0f);
    EXPECT_FLOAT_EQ(scene->bubbleWidth(1220.0f, false), 175.0f) << "the edges move with the camera";
}

TEST_F(ContextCutsceneTest, SpeakersCarryTheirBubblesAndBeep)
{
    scene->heroSays("Nobody here", 2.0, false);
    EXPECT_TRUE(liveChildren<SpeechBubble>(*scene->pSceneLayer).empty()) << "no hero, no bubble";

    addShips(100.4f, true);
    Sound& beep = sound("speechBeep");
    Sound& beep2 = sound("speechBeep2");
    // Pushed far into the past, so that any play of either sound moves the time forward.
    beep.lastPlayTime = beep2.lastPlayTime = -100.0;
    scene->heroSays("Hello", 2.0, false);
    scene->companionSays("Hi", 2.0, true);
    EXPECT_GT(beep.lastPlayTime, -100.0);
    EXPECT_GT(beep2.lastPlayTime, -100.0);
    auto bubbles = liveChildren<SpeechBubble>(*scene->pSceneLayer);
    ASSERT_EQ(bubbles.size(), 2u);
    EXPECT_EQ(bubbles[0]->textColor, SpeechBubble::TEXT_COLOUR);
    EXPECT_EQ(bubbles[1]->textColor, SpeechBubble::HIGHLIGHT_TEXT_COLOUR);
    // The highlighted companion bubble is mirrored by a negative x scale.
    EXPECT_EQ(bubbles[1]->scale.x, -1.0f) << "mirrored to the left";

    scene->pHero->position = {50.8f, -10.2f, 0.0f};
    tickScene(*scene, 0.02);
    EXPECT_EQ(bubbles[0]->position, (Vector3{70.0f, 10.0f, 0.0f}));
    EXPECT_EQ(bubbles[1]->position, (Vector3{-20.0f, 20.0f, 0.0f}));

    scene->heroSays("Again", 2.0, false);
    scene->pHero->position = {0.0f, 0.0f, 0.0f};
    tickScene(*scene, 0.02);
    // A new line from the hero leaves the earlier bubble in place, so that bubble stays put when
    // the hero moves.
    EXPECT_EQ(bubbles[0]->position, (Vector3{70.0f, 10.0f, 0.0f})) << "the earlier bubble stays where it was";
    runSceneTo(*scene, 3.0, 0.05);
    EXPECT_TRUE(liveChildren<SpeechBubble>(*scene->pSceneLayer).empty()) << "bubbles leave when their time is up";
    // Once the bubbles are gone, the hero has nothing following it.
    EXPECT_EQ(scene->pHero->follower.get(), nullptr);
}

TEST_F(ContextCutsceneTest, CameraMovesBlendFromWhereverTheCameraIs)
{
    MovingCamera& camera = *scene->camera();
    EXPECT_FLOAT_EQ(camera.position.z, -400.0f);
    scene->addSlideCamera(100.0f, 0.0f, 1.0, 1);
    runSceneTo(*scene, 0.5, 0.05);
    EXPECT_NEAR(camera.position.x, 50.0f, 1e-3);
    scene->addSlideCamera(100.0f, 200.0f, 1.0, 1);
    tickScene(*scene, 0.25);
    // After 0.75 s the first move is at 75, and a quarter of the second move takes it 0.25·(100 -
    // 75) further, to 81.25; y goes a quarter of 200, to 50.
    EXPECT_NEAR(camera.position.x, 81.25f, 1e-3) << "a quarter of the way from the first move's three quarters";
    EXPECT_NEAR(camera.position.y, 50.0f, 1e-3);
    EXPECT_NE(camera.firstChild, camera.lastChild);
    tickScene(*scene, 0.4);
    tickScene(*scene, 0.4);
    EXPECT_NEAR(camera.position.x, 100.0f, 1e-3);
    EXPECT_NEAR(camera.position.y, 200.0f, 1e-3);
    // Two more ticks of 0.4 s end both moves; the finished first move leaves the camera's
    // children.
    EXPECT_EQ(camera.firstChild, camera.lastChild) << "the earlier move is deleted";

    scene->setCameraPosition(-5.0f, 7.0f);
    EXPECT_EQ(camera.firstChild, nullptr);
    tickScene(*scene, 0.05);
    // Setting the position drops every pending move and keeps the camera's z at -400.
    EXPECT_EQ(camera.position, (Vector3{-5.0f, 7.0f, -400.0f}));
}

TEST_F(ContextCutsceneTest, OwnMusicStartsUnlessItAlreadyPlays)
{
    auto* theme = static_cast<SoundStream*>(find("musicTheme"));
    auto* menu = static_cast<SoundStream*>(find("musicMenu"));
    QelAudio& audio = *qel->pQelAudio;
    audio.playMusic(menu);
    scene->onEnter(true);
    // Entering a scene whose pMusic is unset leaves the menu music playing.
    EXPECT_EQ(audio.pCurrentMusic, menu) << "a page without music keeps what plays";
    scene->pMusic = theme;
    scene->onEnter(true);
    EXPECT_EQ(audio.pCurrentMusic, theme);
    EXPECT_NE(audio.backend.channelIsActive(menu->pStream), AudioChannelState::PLAYING);
    EXPECT_EQ(audio.backend.channelIsActive(theme->pStream), AudioChannelState::PLAYING);
    scene->onEnter(false);
    // Entering again with false while the theme already plays leaves it playing.
    EXPECT_EQ(audio.backend.channelIsActive(theme->pStream), AudioChannelState::PLAYING);
}
