/*
 * Tests the bullet spray wave. It checks how the spray angle swings over the spray's length and
 * that the wave builds 64 Vorlens alike on both machines. It checks the scroll angle the server
 * sets and the client follows, and that the wave ends once the Vorlens have flown out.
 */
#include "game/ClientRole.h"
#include "game/GameController.h"
#include "game/ServerRole.h"
#include "support/WaveCensus.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/WaveBulletSpray.h"
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>

namespace {
constexpr int SPRAY_WAVE = 41;
constexpr float PI = std::numbers::pi_v<float>;

class WaveBulletSprayTest : public WaveSessionFixture {};

}

// The sprinkler swings about straight up, pi/8 either way at first and pi/2
// at the end, twice over the whole spray.
TEST(WaveBulletSprayAngle, SwingsWiderTwiceOverTheSpray)
{
    struct Case {
        double fraction;
        float angle;
    };
    // The swing's half width grows from pi/8 at the start to pi/2 at the end, (3/8 f + 1/8) pi at
    // fraction f, and its side flips each quarter; at 0.5 the half width is 5 pi / 16 above pi/2,
    // giving 13 pi / 16.
    for (Case c : {Case{0.0, 0.5f * PI + PI / 8.0f}, Case{0.125, 0.5f * PI}, Case{0.25, 0.5f * PI - (0.25f * 3.0f / 8.0f + 0.125f) * PI},
                   Case{0.5, 0.5f * PI + (0.5f * 3.0f / 8.0f + 0.125f) * PI}, Case{1.0, PI}})
        EXPECT_NEAR(WaveBulletSpray::sprayAngle(c.fraction), c.angle, 1e-5f) << c.fraction;
}

TEST_F(WaveBulletSprayTest, SixtyFourVorlensAndTheScrollFollowingTheSprayOnTheServer)
{
    ASSERT_STREQ(GameController::waveClassName(SPRAY_WAVE), "WaveBulletSpray");
    startWave(SPRAY_WAVE);
    ASSERT_NE(seen->currentWave, nullptr);
    EXPECT_EQ(seen->currentWave->titleText, textid::WAVEBULLETSPRAY);
    WaveCensus made = WaveCensus::of(*server);
    EXPECT_EQ(made, (WaveCensus{64, 0, 0, 0, 0, 1})) << made.describe();
    EXPECT_EQ(made, WaveCensus::of(*client));

    auto* spray = static_cast<WaveBulletSpray*>(gc->currentWave.get());
    for (int i = 0; i < 64 * 3; ++i)
        frame();
    // The last turn began at a whole half second of the spray's own time.
    double last = std::floor(spray->sprayTime / spray->sprayInterval) * spray->sprayInterval;
    EXPECT_NEAR(gc->scrollAngle.target, WaveBulletSpray::sprayAngle(last / WaveBulletSpray::SPRAY_SECONDS), 0.02f);
    EXPECT_NEAR(seen->scrollAngle.target, gc->scrollAngle.target, 1e-4f) << "the client turns with the server";
    // The controller takes a rate: each turn lasts 2 s on both machines.
    EXPECT_FLOAT_EQ(gc->scrollAngle.speed, 0.5f);
    EXPECT_FLOAT_EQ(seen->scrollAngle.speed, 0.5f);
    // The client's copy of the wave never advances sprayTime.
    EXPECT_EQ(static_cast<WaveBulletSpray*>(seen->currentWave.get())->sprayTime, 0.0) << "only the server counts";
}

TEST_F(WaveBulletSprayTest, VorlensThatFlyOutAreGoneWithoutAKillAndTheWaveEnds)
{
    startWave(SPRAY_WAVE);
    int frames = 0;
    // Runs for at most 90 seconds, stopping as soon as the wave number moves on.
    for (; frames < 64 * 90 && gc->wave == SPRAY_WAVE; ++frames)
        frame();
    EXPECT_EQ(gc->wave, SPRAY_WAVE + 1) << "every Vorlen left the field";
    EXPECT_GT(frames, 64 * 25) << "the spray lasts 25.6 s";
    EXPECT_LT(gc->waveStats.enemiesKilled.get(), 8) << "only those that rammed the ship died";
}
