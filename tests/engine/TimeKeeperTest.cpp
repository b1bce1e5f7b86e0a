/*
 * Checks the engine's physical clock and frame pacing against a virtual clock that the test moves
 * by hand. TimeKeeper reads a high-resolution counter and, after enough time has passed, compares
 * it once with the millisecond tick. It rescales its seconds-per-count only when the two disagree
 * too far, and it keeps the reported time from jumping or running backwards. QelTimer::wait then
 * uses the keeper's time to hold each frame to its period.
 */
#include "engine/Qel.h"
#include "engine/TimeKeeper.h"
#include "platform/VirtualClock.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>

class TimeKeeperTest : public EngineFixture {};

TEST_F(TimeKeeperTest, CalibratesOnceAgainstAFastCounterWithoutAJump)
{
    startEngine();
    // A rate of 1.03 makes the counter run 3% fast, so the scaling factor logged is about 1 / 1.03
    // = 0.97.
    clock->setCounterRate(1.03);
    TimeKeeper keeper(*clock);
    // At 9 s calibration has not run yet; the next second crosses the point where it does.
    clock->advance(9.0);
    keeper.getPhysicalTime();
    EXPECT_FALSE(keeper.bCalibrated);
    clock->advance(1.0);
    double before = keeper.lastPhysicalTime;
    double t = keeper.getPhysicalTime();
    EXPECT_TRUE(keeper.bCalibrated);
    EXPECT_GT(t, before);
    // Right after the adjustment the time is unchanged, and from then on the
    // counter runs at the tick's rate.
    EXPECT_NEAR(keeper.getPhysicalTime(), t, 1e-6);
    clock->advance(2.0);
    EXPECT_NEAR(keeper.getPhysicalTime() - t, 2.0, 1e-3);
    std::string log = logText();
    EXPECT_NE(log.find("TimeKeeper::getPhysicalTime(): WARNING: Skew is too great. Calibrating..."), std::string::npos);
    EXPECT_NE(log.find("TimeKeeper::getPhysicalTime(): Period scaling factor: 0.97"), std::string::npos);
    size_t first = log.find("Calibrating timerPeriod...");
    // Searching again from just past the first match finds no second calibration message.
    EXPECT_EQ(log.find("Calibrating timerPeriod...", first + 1), std::string::npos);
}

TEST_F(TimeKeeperTest, SmallDriftCalibratesWithoutAdjusting)
{
    startEngine();
    TimeKeeper keeper(*clock);
    // With the counter at its normal rate the drift stays small, so this value must survive
    // calibration unchanged.
    double spc = keeper.secondsPerCount;
    clock->advance(11.0);
    keeper.getPhysicalTime();
    EXPECT_TRUE(keeper.bCalibrated);
    EXPECT_DOUBLE_EQ(keeper.secondsPerCount, spc);
}

TEST_F(TimeKeeperTest, NeverGoesBackwards)
{
    startEngine();
    TimeKeeper keeper(*clock);
    clock->advance(1.0);
    double t = keeper.getPhysicalTime();
    // A large negative jump would give an earlier time; the keeper holds the last value instead.
    clock->jumpCounter(-500000000);
    EXPECT_DOUBLE_EQ(keeper.getPhysicalTime(), t);
}

TEST_F(TimeKeeperTest, WithoutCounterUsesTheMillisecondTick)
{
    startEngine();
    clock->setHasCounter(false);
    TimeKeeper keeper(*clock);
    EXPECT_FALSE(keeper.bHighResolution);
    EXPECT_DOUBLE_EQ(keeper.getPhysicalTime(), clock->milliseconds() / 1000.0);
}

TEST_F(TimeKeeperTest, PacingWaitsForTheRestOfThePeriod)
{
    startEngine();
    QelTimer& timer = qel->timer;
    timer.period = 0.02;
    timer.lastTime = qel->pTimeKeeper->getTime();
    clock->advance(0.005);
    timer.wait(*clock, *qel->pTimeKeeper, false);
    // The wait stretches the 5 ms already spent to the full 20 ms period, within about a
    // millisecond.
    EXPECT_NEAR(timer.lastTime - timer.previousTime, 0.02, 0.0011);
    // A late frame does not wait and reports a positive accuracy.
    clock->advance(0.05);
    double now = qel->pTimeKeeper->getTime();
    timer.wait(*clock, *qel->pTimeKeeper, false);
    EXPECT_DOUBLE_EQ(timer.lastTime, now);
    EXPECT_GT(timer.accuracy, 0.0);
}
