/*
 * Checks campaign index 21, wave 22, for its title and settings and for a matching timed group of
 * twelve idle saucers on server and client. It also checks each saucer's flight plan, that a
 * saucer fires only once halted, and that the wave ends whether the saucers leave or are all shot.
 * Fixture helpers give the playfield's half sizes in world units. Another helper reads the words
 * in the client's own ship's speech bubble with all spaces dropped.
 */
#include "enemies/UfoPilotBIdle.h"
#include "engine/Qel.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameController.h"
#include "game/motion/MotionFixed.h"
#include "game/motion/MotionLinear.h"
#include "game/motion/MotionRemove.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionShoot.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "player/PlayerObject.h"
#include "player/SpeechBubble.h"
#include "render/TextBox.h"
#include "render/TextSegment.h"
#include "support/WaveObjects.h"
#include "support/WaveSessionFixture.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include "waves/WaveUfoIntroduction.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int SAUCERS = 21;

class WaveUfoIntroductionTest : public WaveSessionFixture {
protected:
    // Half the field's width from its x extent; e.g. x0 -400 and x1 400 give 400.
    float halfWidth() const
    {
        FloatRect field = seen->getPlayfieldRect();
        return 0.5f * (field.x1 - field.x0);
    }
    // Subtracts y1 from y0, the opposite order to halfWidth's x1 minus x0, so the result is
    // positive with y0 as the larger value.
    float halfHeight() const
    {
        FloatRect field = seen->getPlayfieldRect();
        return 0.5f * (field.y0 - field.y1);
    }
    // The words in the client's ship's speech bubble while it shows.
    std::string shownSpeech() const
    {
        // Finds the client's own player by its host id. A missing player, ship, bubble or box, or
        // a bubble whose time has run out, gives an empty string.
        PlayerInfo* mine = static_cast<MyRootObject*>(client->root)->findPlayerInfo(client->hostUID);
        auto* ship = mine ? static_cast<PlayerObject*>(mine->ship.get()) : nullptr;
        if (!ship || !ship->speechBubble || !ship->speechBubble->textBox || ship->speechBubble->remaining <= 0.0)
            return "";
        std::string text;
        // Walks each line of the box and each child in it, skipping children that are not text
        // segments, and joins their text.
        for (BasicLink* line = ship->speechBubble->textBox->firstChild; line; line = line->nextSibling)
            for (BasicLink* part = line->firstChild; part; part = part->nextSibling)
                if (auto* segment = dynamic_cast<TextSegment*>(part))
                    text += segment->text;
        return withoutSpaces(text);
    }
    // Dropping every space makes the bubble's text compare equal to the language string however
    // the box split it into segments.
    static std::string withoutSpaces(const std::string& text)
    {
        std::string out;
        for (char c : text)
            if (c != ' ')
                out += c;
        return out;
    }
};

}

// One timed group of twelve idle saucers, the same on both machines; the
// ship remarks on them as they come.
TEST_F(WaveUfoIntroductionTest, TwelveSaucersWaitInOneGroupAlikeOnServerAndClient)
{
    // Guards that index 21 still plays this class before the rest relies on it.
    ASSERT_STREQ(GameController::waveClassName(SAUCERS), "WaveUfoIntroduction");
    startWave(SAUCERS);
    ASSERT_NE(seen->currentWave, nullptr);
    EXPECT_EQ(seen->currentWave->titleText, textid::WAVEUFOINTRODUCTION);
    EXPECT_TRUE(seen->currentWave->bCleanSweep);
    EXPECT_EQ(seen->currentWave->zoom, 1.0f);
    WaveCensus census = censusAlikeOnBothMachines();
    EXPECT_EQ(census.saucers, 12);
    EXPECT_EQ(census.timed, 1);
    EXPECT_EQ(objectsOf<UfoPilotBIdle>(*client).size(), 12u);
    std::vector<EnemyGroupTimed*> group = objectsOf<EnemyGroupTimed>(*client);
    ASSERT_EQ(group.size(), 1u);
    // The bounds are read from the client's copy, so they must have replicated as 2.0 and 3.0.
    EXPECT_EQ(group[0]->minInterval, 2.0);
    EXPECT_EQ(group[0]->maxInterval, 3.0);
    // The remark must already be showing right after the wave starts.
    EXPECT_EQ(shownSpeech(), withoutSpaces(qel->pLanguage->text(textid::BUBBLEVORLENPROGRESS)));
}

// Each saucer enters outside one side edge, flies level to a point between a
// quarter of the half width short of the middle and three quarters past
// it, fires once, holds a second and leaves the way it came, at 100 to 200
// units per second; both machines draw the same flights.
TEST_F(WaveUfoIntroductionTest, EachSaucerFliesInStopsFiresOnceAndLeavesTheWayItCame)
{
    startWave(SAUCERS);
    float hw = halfWidth();
    float hh = halfHeight();
    // made holds the server's saucers and saucers the client's. Matching them by index at the end
    // assumes both lists come in the same order.
    std::vector<UfoPilotBIdle*> made = objectsOf<UfoPilotBIdle>(*server);
    std::vector<UfoPilotBIdle*> saucers = objectsOf<UfoPilotBIdle>(*client);
    ASSERT_EQ(saucers.size(), 12u);
    int fromLeft = 0;
    for (size_t i = 0; i < saucers.size(); ++i) {
        SCOPED_TRACE("saucer " + std::to_string(i));
        MotionSequencer* sequencer = saucers[i]->getMotionSequencer();
        EXPECT_EQ(sequencer->headingMode, MotionSequencer::HEADING_UPRIGHT);
        // Each saucer waits on a fixed start, with four queued legs: linear in, shoot, linear out
        // and remove.
        auto* start = dynamic_cast<MotionFixed*>(sequencer->pCurrent.get());
        ASSERT_NE(start, nullptr);
        std::vector<MotionSegment*> legs = childrenOf<MotionSegment>(sequencer);
        ASSERT_EQ(legs.size(), 4u);
        auto* in = dynamic_cast<MotionLinear*>(legs[0]);
        auto* shoot = dynamic_cast<MotionShoot*>(legs[1]);
        auto* out = dynamic_cast<MotionLinear*>(legs[2]);
        ASSERT_TRUE(in && shoot && out);
        EXPECT_NE(dynamic_cast<MotionRemove*>(legs[3]), nullptr);
        Vector3 outside = start->localPosition;
        // d is 1 for a saucer entering from the left and -1 from the right; e.g. a start at x -440
        // with hw 400 gives d 1 and is checked against -1.1 × 400.
        float d = outside.x < 0.0f ? 1.0f : -1.0f;
        fromLeft += d > 0.0f;
        EXPECT_NEAR(outside.x, -d * 1.1f * hw, 0.01f);
        EXPECT_GE(outside.y, -0.25f * hh - 0.01f);
        EXPECT_LT(outside.y, 0.8f * hh + 0.01f);
        EXPECT_NEAR(in->target.y, outside.y, 0.01f) << "level flight";
        // reach measures the stop along the direction of flight, so both sides share the range
        // -0.25 to 0.75 of the half width.
        float reach = d * in->target.x;
        EXPECT_GE(reach, -0.25f * hw - 0.01f);
        EXPECT_LT(reach, 0.75f * hw + 0.01f);
        EXPECT_GE(in->speed, 100.0f);
        EXPECT_LT(in->speed, 200.0f);
        EXPECT_FALSE(in->bFractionPerSecond);
        EXPECT_EQ(in->easing, 2);
        EXPECT_EQ(shoot->shotType, 0);
        EXPECT_EQ(shoot->duration, 1.0);
        EXPECT_NEAR(out->target.x, outside.x, 0.01f) << "back out the way it came";
        EXPECT_NEAR(out->target.y, outside.y, 0.01f);
        EXPECT_EQ(out->speed, in->speed);
        EXPECT_EQ(out->easing, 1);
        // The server's first leg must hold the same target and speed as the client's, so both
        // machines fly the same path.
        auto* there = static_cast<MotionLinear*>(childrenOf<MotionSegment>(made[i]->getMotionSequencer())[0]);
        EXPECT_EQ(there->target, in->target);
        EXPECT_EQ(there->speed, in->speed);
    }
    // Saucers come from both sides: at least one from the left and at least one from the right.
    EXPECT_GT(fromLeft, 0);
    EXPECT_LT(fromLeft, 12);
}

// A saucer fires its shot when it has stopped, not before; left alone, every saucer flies out and the wave ends.
TEST_F(WaveUfoIntroductionTest, ASaucerFiresWhenItStopsAndTheWaveEndsWhenAllHaveFlownOut)
{
    startWave(SAUCERS);
    // Waits up to 64 × 12 frames for the first enemy bullet on the server.
    ASSERT_TRUE(runUntil([&] { return gc->enemyBulletLayer->firstChild != nullptr; }, 64 * 12)) << "a shot";
    std::vector<EnemyGroupTimed*> group = objectsOf<EnemyGroupTimed>(*server);
    ASSERT_EQ(group.size(), 1u);
    int holding = 0;
    for (UfoPilotBIdle* saucer : childrenOf<UfoPilotBIdle>(group[0])) {
        MotionSequencer* sequencer = saucer->getMotionSequencer();
        // Counts the saucers whose sequencer reports the shoot leg as next; exactly one should
        // when the first shot exists.
        holding += dynamic_cast<MotionShoot*>(sequencer->getNext()) != nullptr;
    }
    EXPECT_EQ(holding, 1) << "the saucer that fired holds still";
    // Left alone, the wave index must move on within 64 × 80 frames, and only by one.
    ASSERT_TRUE(runUntil([&] { return gc->wave != SAUCERS; }, 64 * 80));
    EXPECT_EQ(gc->wave, SAUCERS + 1);
}

// The fixture's soak helper hits every saucer in play until index 21 is over.
TEST_F(WaveUfoIntroductionTest, HittingEverySaucerInPlayEndsTheWave)
{
    startWave(SAUCERS);
    soakUntilTheWaveEnds(SAUCERS);
}
