/*
 * Runs each story page headless through the scene fixture and checks four things: when it ends,
 * which of its sound loops are playing, and where its actors and props stand at chosen moments.
 * PAGES pairs each page's factory with the clock time at which it must end, and runToEnd enters a
 * page and ticks it until its done flag is set. The sound checks ask the audio backend about a
 * channel handle before and after onExit or deletion. The remaining tests drive one page with
 * runSceneTo to given times and inspect its hero, companion, bubbles or props.
 */
#include "cutscenes/CutsceneAfterSpaceCrab.h"
#include "cutscenes/CutsceneCompanionMissing.h"
#include "cutscenes/CutsceneCompanionReunion.h"
#include "cutscenes/CutsceneEggCannonEscaped.h"
#include "cutscenes/CutsceneEggCannonTest.h"
#include "cutscenes/CutsceneForeignGalaxy.h"
#include "cutscenes/CutsceneGalacticCore.h"
#include "cutscenes/CutsceneHereWeGoAgain.h"
#include "cutscenes/CutsceneNoTimeToEat.h"
#include "cutscenes/CutsceneSpaceBurgerBreak.h"
#include "cutscenes/ShipModel360.h"
#include "cutscenes/VorlenPuppet.h"
#include "effects/Portal.h"
#include "engine/Qel.h"
#include "menus/AnimatedSprite.h"
#include "player/SpeechBubble.h"
#include "render/QelAudio.h"
#include "render/SoundStream.h"
#include "support/SceneFixture.h"
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

namespace {
constexpr float PI = std::numbers::pi_v<float>;

// Name used in failure messages, a factory for a new page that the caller owns and wraps in a
// unique_ptr, and the clock time in seconds at which the page must set its done flag.
struct Page {
    const char* name;
    std::function<ContextCutscene*()> make;
    double length;
};

// With 0.1 s frames, EveryPageEndsAtItsLength needs each page to end on the first frame at or past
// its length. For 35.25, that is the frame that brings the clock to about 35.3.
const Page PAGES[] = {
    {"SpaceBurgerBreak", [] { return new CutsceneSpaceBurgerBreak; }, 165.5},
    {"HereWeGoAgain", [] { return new CutsceneHereWeGoAgain; }, 22.0},
    {"ForeignGalaxy", [] { return new CutsceneForeignGalaxy; }, 31.1},
    {"CompanionMissing", [] { return new CutsceneCompanionMissing; }, 28.1},
    {"EggCannonTest", [] { return new CutsceneEggCannonTest; }, 35.25},
    {"CompanionReunion", [] { return new CutsceneCompanionReunion; }, 142.0},
    {"AfterSpaceCrab", [] { return new CutsceneAfterSpaceCrab; }, 75.0},
    {"EggCannonEscaped", [] { return new CutsceneEggCannonEscaped; }, 156.35},
    {"NoTimeToEat", [] { return new CutsceneNoTimeToEat; }, 57.1},
    {"GalacticCore", [] { return new CutsceneGalacticCore; }, 61.1},
};

// A channel counts as playing only when the backend reports PLAYING for its handle. Any other
// state, or a handle the backend no longer knows, reads as not playing.
bool isPlaying(const SoundChannel& channel)
{
    return qel->pQelAudio->backend.channelIsActive(channel.hChannel) == AudioChannelState::PLAYING;
}
}

class StoryScenesTest : public SceneFixture {
protected:
    // Frames of dt until the page sets its done flag; its clock then.
    double runToEnd(ContextCutscene& page, double dt)
    {
        // The page is entered before its first tick, as the tests that drive pages without
        // runToEnd do explicitly.
        page.onEnter(true);
        // The 1000 s cap stops a page that never sets bDone from looping forever. The returned
        // clock is then about 1000, and the length checks fail.
        while (!page.bDone && page.totalTime < 1000.0)
            tickScene(page, dt);
        // This is the clock after the frame that set bDone, so it can pass the page's length by up
        // to one dt.
        return page.totalTime;
    }
};

// Every page runs from its start to its end headless, finding every resource
// it asks for, and ends at its own time, not a frame earlier or later.
TEST_F(StoryScenesTest, EveryPageEndsAtItsLength)
{
    for (const Page& p : PAGES) {
        std::unique_ptr<ContextCutscene> page(p.make());
        // Frames of 0.1 s make the allowed window one frame wide: the end must lie in [length -
        // 1e-6, length + 0.1).
        double end = runToEnd(*page, 0.1);
        EXPECT_GE(end, p.length - 1e-6) << p.name;
        EXPECT_LT(end, p.length + 0.1) << p.name;
        page->onExit(true);
    }
}

TEST_F(StoryScenesTest, LongFramesStillEndEveryPage)
{
    for (const Page& p : PAGES) {
        std::unique_ptr<ContextCutscene> page(p.make());
        // With 0.7 s frames the end is only bounded from above. A page must still notice its end
        // when a single frame jumps over several of its script moments, and may overshoot by less
        // than one frame.
        EXPECT_LT(runToEnd(*page, 0.7), p.length + 0.7) << p.name;
        page->onExit(true);
    }
}

// The flight from the home system to the start of the later route: a quarter
// size at both ends, full size halfway along its length.
TEST_F(StoryScenesTest, HereWeGoAgainFliesTheRouteBackwards)
{
    // Nothing is ticked in this test. placeShip is called directly with each probe time, so the
    // probes need not be in time order.
    CutsceneHereWeGoAgain page;
    struct Probe {
        double t;
        Vector3 at;
        float scale;
    };
    // The ship holds at the route's start up to 3 s and at its end from 13 s, at quarter size both
    // times. At 8 s, halfway between 3 and 13, it is at half the route's length and full size.
    const Probe probes[] = {
        {0.0, {-1046.875f, -156.25f, 0.0f}, 0.25f},
        {3.0, {-1046.875f, -156.25f, 0.0f}, 0.25f},
        {13.0, {400.0f, 137.5f, 0.0f}, 0.25f},
        {20.0, {400.0f, 137.5f, 0.0f}, 0.25f},
        {8.0, page.route.evaluate(page.route.totalLength / 2.0f), 1.0f},
    };
    for (const Probe& p : probes) {
        page.placeShip(p.t);
        EXPECT_NEAR(page.pHero->position.x, p.at.x, 0.01f) << p.t;
        EXPECT_NEAR(page.pHero->position.y, p.at.y, 0.01f) << p.t;
        EXPECT_NEAR(page.pHero->scale.x, p.scale, 1e-5f) << p.t;
        // The heading grows by 4 rad per second of the given time wherever the ship is on the
        // route. For example, it is 32 at 8 s.
        EXPECT_FLOAT_EQ(page.pHero->heading, 4.0f * static_cast<float>(p.t)) << p.t;
    }
}

// Checks the companion's first tick through the portal and the clean-up near the end of the page.
TEST_F(StoryScenesTest, SpaceBurgerBreakCompanionComesThroughThePortal)
{
    CutsceneSpaceBurgerBreak page;
    page.onEnter(true);
    runSceneTo(page, 70.4, 0.1);
    // At 70.4 s the companion does not exist yet, and the portal and the scene's sound channel are
    // already active.
    EXPECT_EQ(page.pCompanion, nullptr);
    ASSERT_NE(page.pPortal, nullptr);
    // The portal sits directly before the hero among its siblings.
    EXPECT_EQ(page.pPortal->nextSibling, page.pHero) << "drawn under the ships";
    EXPECT_TRUE(isPlaying(page.sceneChannel));
    tickScene(page, 0.2);
    ASSERT_NE(page.pCompanion, nullptr) << "made and placed in one tick";
    // The companion starts tiny, below a tenth of full size, far to the right: beyond 1400, which
    // is 3.5 x 400.
    EXPECT_LT(page.pCompanion->scale.x, 0.1f);
    EXPECT_GT(page.pCompanion->position.x, 3.5f * 400.0f);

    // By 162 s the hero and companion have been removed and their pointers cleared. The portal is
    // still there, and closing.
    runSceneTo(page, 162.0, 0.1);
    EXPECT_EQ(page.pHero, nullptr);
    EXPECT_EQ(page.pCompanion, nullptr);
    EXPECT_EQ(page.pPortal->state, Portal::STATE_CLOSING);
}

TEST_F(StoryScenesTest, SkippingStopsTheScenesOwnSounds)
{
    {
        CutsceneSpaceBurgerBreak page;
        runSceneTo(page, 90.0, 0.1);
        // The ASSERTs make sure each loop really played before onExit. Without them, the
        // not-playing expectation that follows could pass trivially.
        ASSERT_TRUE(isPlaying(page.sceneChannel));
        page.onExit(true);
        EXPECT_FALSE(isPlaying(page.sceneChannel));
    }
    {
        CutsceneCompanionMissing page;
        runSceneTo(page, 21.0, 0.1);
        ASSERT_TRUE(isPlaying(page.rumble));
        page.onExit(true);
        EXPECT_FALSE(isPlaying(page.rumble));
        EXPECT_FALSE(isPlaying(page.sceneChannel));
    }
    {
        CutsceneGalacticCore page;
        runSceneTo(page, 1.0, 0.1);
        ASSERT_TRUE(isPlaying(page.sceneChannel));
        page.onExit(true);
        EXPECT_FALSE(isPlaying(page.sceneChannel));
    }
}

// A page deleted while it shows, as when the session ends in the middle of it,
// leaves none of its loops playing.
TEST_F(StoryScenesTest, DeletedPagesStopTheirLoops)
{
    // make returns a Context so that the unique_ptr below deletes the page through its base type.
    // loops picks the handles of the page's own loops for each page type.
    struct Case {
        const char* name;
        std::function<Context*()> make;
        double at;
        std::function<std::vector<AudioHandle>(Context&)> loops;
    };
    const Case cases[] = {
        {"SpaceBurgerBreak", [] { return new CutsceneSpaceBurgerBreak; }, 90.0,
         [](Context& c) { return std::vector{static_cast<CutsceneSpaceBurgerBreak&>(c).sceneChannel.hChannel}; }},
        {"ForeignGalaxy", [] { return new CutsceneForeignGalaxy; }, 27.0,
         [](Context& c) { return std::vector{static_cast<CutsceneForeignGalaxy&>(c).sceneChannel.hChannel}; }},
        {"CompanionMissing", [] { return new CutsceneCompanionMissing; }, 21.0,
         [](Context& c) {
             auto& page = static_cast<CutsceneCompanionMissing&>(c);
             return std::vector{page.sceneChannel.hChannel, page.rumble.hChannel};
         }},
        {"GalacticCore", [] { return new CutsceneGalacticCore; }, 1.0,
         [](Context& c) { return std::vector{static_cast<CutsceneGalacticCore&>(c).sceneChannel.hChannel}; }},
    };
    auto plays = [](AudioHandle h) {
        return qel->pQelAudio->backend.channelIsActive(h) == AudioChannelState::PLAYING;
    };
    for (const Case& c : cases) {
        std::unique_ptr<Context> page(c.make());
        runSceneTo(*page, c.at, 0.1);
        // The handles are copied out first because the page and its channel members are gone after
        // reset.
        std::vector<AudioHandle> loops = c.loops(*page);
        for (AudioHandle h : loops)
            ASSERT_TRUE(plays(h)) << c.name;
        // This deletes the page without calling onExit, so only its destructor can stop the loops.
        page.reset();
        for (AudioHandle h : loops)
            EXPECT_FALSE(plays(h)) << c.name;
    }
}

// The hero skids to a halt just short of (w, 0) and calls from a fixed place
// right of the centre; the cannon trembles once it charges.
TEST_F(StoryScenesTest, CompanionMissingHeroSkidsAndCalls)
{
    CutsceneCompanionMissing page;
    // Steps of 0.125 s throughout this test. At 2 s the hero has not yet been made.
    runSceneTo(page, 2.0, 0.125);
    EXPECT_EQ(page.pHero, nullptr);
    runSceneTo(page, 7.25, 0.125);
    ASSERT_NE(page.pHero, nullptr);
    EXPECT_EQ(page.pHero->nextSibling, page.cannonFront) << "between the cannon's layers";
    // The hero has stopped between x 395 and 400, just short of 400.
    EXPECT_LT(page.pHero->position.x, 400.0f);
    EXPECT_GT(page.pHero->position.x, 395.0f);
    EXPECT_LT(page.pHero->heading, PI);
    auto bubbles = liveChildren<SpeechBubble>(*page.pSceneLayer);
    ASSERT_EQ(bubbles.size(), 1u);
    // The single bubble stands at a fixed (375, 70) and is mirrored by a scale.x of -1.
    EXPECT_EQ(bubbles[0]->position, (Vector3{375.0f, 70.0f, 0.0f}));
    EXPECT_EQ(bubbles[0]->scale.x, -1.0f);
    // Before the charge, the back layer of the cannon is still at its rest place.
    EXPECT_EQ(page.cannonBack->position, (Vector3{290.0f, 0.0f, 0.0f}));

    runSceneTo(page, 26.25, 0.125);
    EXPECT_EQ(page.pHero->heading, PI);
    EXPECT_EQ(page.pHero->scale.x, 1.0f);
    // Once the cannon charges, the back layer trembles away from its rest place, and the front
    // layer moves with it exactly.
    EXPECT_NE(page.cannonBack->position, (Vector3{290.0f, 0.0f, 0.0f})) << "trembling";
    EXPECT_EQ(page.cannonBack->position, page.cannonFront->position);
}

TEST_F(StoryScenesTest, CompanionReunionTurnsAndLeaves)
{
    CutsceneCompanionReunion page;
    runSceneTo(page, 10.0, 0.125);
    // At 10 s the hero has turned past 0.7 pi but not to pi, and the companion waits near x -200.
    EXPECT_GT(page.pHero->heading, 0.7f * PI);
    EXPECT_LT(page.pHero->heading, PI) << "rests just short of pi";
    EXPECT_NEAR(page.pCompanion->position.x, -200.0f, 1.0f);
    runSceneTo(page, 135.0, 0.125);
    EXPECT_GT(page.pHero->position.x, 800.0f) << "beyond the right edge";
    EXPECT_GT(page.pCompanion->position.x, 800.0f);
    auto bubbles = liveChildren<SpeechBubble>(*page.pSceneLayer);
    ASSERT_FALSE(bubbles.empty());
    // The newest bubble, last in the list, stands at (280, 70).
    EXPECT_EQ(bubbles.back()->position, (Vector3{280.0f, 70.0f, 0.0f})) << "the last word stands at the edge";
}

// The wreck hangs under the scene itself, drawn over captions and bubbles.
TEST_F(StoryScenesTest, AfterSpaceCrabWreckDriftsOverEverything)
{
    CutsceneAfterSpaceCrab page;
    // The wreck's parent is the page object itself.
    EXPECT_EQ(page.crabWreck->getParentObject(), &page);
    EXPECT_EQ(page.crabWreck->position, (Vector3{800.0f, 0.0f, 0.0f}));
    runSceneTo(page, 32.0, 0.1);
    // The wreck starts at x 800 and has drifted to about 120 by 32 s. Its z rotation matches the
    // clock, about one unit per second, within one 0.1 s frame.
    EXPECT_NEAR(page.crabWreck->position.x, 120.0f, 1.0f);
    EXPECT_NEAR(page.crabWreck->rotation.z, 32.0f, 0.11f);
    EXPECT_LT(page.pHero->heading, PI);
    runSceneTo(page, 75.0, 0.1);
    // By the page's end the hero has climbed above y 0, and the companion has left past x -400 on
    // the left.
    EXPECT_GT(page.pHero->position.y, 0.0f) << "climbed away to the upper right";
    EXPECT_LT(page.pCompanion->position.x, -400.0f);
}

// Thirteen rapid lines, each a quarter second with a quarter second of
// silence after it, carried by the companion.
TEST_F(StoryScenesTest, EggCannonEscapedRapidLines)
{
    CutsceneEggCannonEscaped page;
    struct Probe {
        double t;
        bool bSpeaking;
    };
    // Probes are visited in time order, each run on from the last. They fall inside and between
    // the quarter-second lines: 94.4 speaking, 94.7 silent, 94.9 speaking again.
    const Probe probes[] = {{94.4, true}, {94.7, false}, {94.9, true}, {95.2, false}, {100.4, true}, {100.7, false}};
    for (const Probe& p : probes) {
        // Steps of 0.05 s are fine enough to land inside each quarter-second line or gap.
        runSceneTo(page, p.t, 0.05);
        // The companion is speaking exactly when it has a follower object.
        EXPECT_EQ(page.pCompanion->follower.get() != nullptr, p.bSpeaking) << p.t;
    }
}

TEST_F(StoryScenesTest, NoTimeToEatHalosAndMusic)
{
    // The theme is started before the page, so the test can check that the page does not replace
    // it: pMusic stays null after onEnter.
    auto* theme = static_cast<SoundStream*>(find("musicTheme"));
    qel->pQelAudio->playMusic(theme);
    CutsceneNoTimeToEat page;
    page.onEnter(true);
    EXPECT_EQ(page.pMusic, nullptr);
    runSceneTo(page, 18.0, 0.1);
    // The orange halo is absent at 18 s. It is near 2.5 at 20 s, with the yellow one near 1.5, and
    // has shrunk below 0.6 but not to zero by 23 s.
    EXPECT_EQ(page.haloOrange->scale.x, 0.0f);
    runSceneTo(page, 20.0, 0.1);
    EXPECT_NEAR(page.haloOrange->scale.x, 2.5f, 0.6f);
    EXPECT_NEAR(page.haloYellow->scale.x, 1.5f, 0.4f);
    runSceneTo(page, 23.0, 0.1);
    EXPECT_GT(page.haloOrange->scale.x, 0.0f);
    EXPECT_LT(page.haloOrange->scale.x, 0.6f);
    runToEnd(page, 0.1);
    // After the page has run to its end, the music that was playing before it is still the current
    // music.
    EXPECT_EQ(qel->pQelAudio->pCurrentMusic, theme) << "left playing";
}

// One burst of three puppets per tick at most, each flying towards the ship.
TEST_F(StoryScenesTest, GalacticCoreSwarm)
{
    CutsceneGalacticCore page;
    runSceneTo(page, 46.0, 0.1);
    // No puppets exist before 46 s. A single 0.3 s tick after that adds exactly three.
    EXPECT_EQ(page.pPuppetGroup->firstChild, nullptr);
    tickScene(page, 0.3);
    auto puppets = liveChildren<VorlenPuppet>(*page.pPuppetGroup);
    EXPECT_EQ(puppets.size(), 3u);
    runSceneTo(page, 60.0, 0.1);
    puppets = liveChildren<VorlenPuppet>(*page.pPuppetGroup);
    EXPECT_GT(puppets.size(), 300u);
    // The last puppet in the list is the one taken as the oldest here. After 14 s it must be past
    // half its progress, and nearer the hero than its home position is.
    VorlenPuppet* oldest = puppets.back();
    EXPECT_GT(oldest->progress, 0.5f);
    EXPECT_LT(oldest->basePosition.distance(page.pHero->position),
              oldest->homePosition.distance(page.pHero->position));
}
