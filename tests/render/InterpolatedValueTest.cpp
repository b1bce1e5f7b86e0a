/*
 * Checks the interpolation classes from outside. InterpolatedValue's nine curve formulas are
 * compared with a double-precision reference, extrapolation with clamping, and unknown curves must
 * exit fatally. Ticked runs confirm that progress grows by speed times dt (speed 2 for 0.25 s
 * gives progress 0.5). Angle-mode values must take the short way round and settle wrapped into
 * 0..2π, InterpolatedVector keeps unclamped progress, and InterpolatedAngle ranges span at most
 * half a turn. The helpers below convert degrees, measure the gap between two directions and tick
 * a value in fixed steps.
 */
#include "engine/PropertyContainer.h"
#include "render/InterpolatedAngle.h"
#include "render/InterpolatedValue.h"
#include "render/InterpolatedVector.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
// Every EXPECT_EXIT in this file requires the child process to end with this status.
const ::testing::ExitedWithCode FATAL(255);
constexpr double PI_D = 3.14159265358979323846;

// Multiplies by π/180, so degrees(180) is π; the factor is formed in double and narrowed once, so
// the same input always gives the same float.
float degrees(float d) { return d * static_cast<float>(PI_D / 180.0); }

// The curves written out in double precision, for comparison.
double curveReference(int type, double t)
{
    // Types 0 to 5 end at 1, while 6, 7 and the default rise and fall back to 0 at t = 1; the
    // default also answers for any type other than 0 to 7, so this reference never rejects a type.
    switch (type) {
    case 0: return t;
    case 1: return t * t;
    case 2: return 1 - (1 - t) * (1 - t);
    case 3: return std::sin(t * PI_D / 2);
    case 4: return 1 - std::cos(t * PI_D / 2);
    case 5: return 0.5 - 0.5 * std::cos(PI_D * t);
    case 6: return std::sin(t * PI_D);
    // Type 7 is a triangle: t = 0.25 gives 0.5, t = 0.5 gives 1 and t = 0.75 gives 0.5 again.
    case 7: return t < 0.5 ? 2 * t : 2 * (1 - t);
    default: return 1 - (2 * t - 1) * (2 * t - 1);
    }
}

// The distance between two directions, whole turns apart or not.
float turnDistance(float a, float b)
{
    // Wrapping both sides first puts d in 0..2π, and the smaller of d and 2π − d is the short way
    // round: 350° and 10° give d = 340°, so the result is 20°.
    float d = std::fabs(InterpolatedValue::wrapAngle(a) - InterpolatedValue::wrapAngle(b));
    return std::fmin(d, InterpolatedValue::TWO_PI - d);
}

// Ticks a value in steps of dt for the given time.
void run(InterpolatedValue& v, double seconds, double dt = 0.125)
{
    // The 1e-9 slack keeps float drift in t from adding one more tick, so 0.25 s at dt 0.125 is
    // exactly two ticks; the first argument is always 0.0.
    for (double t = 0; t < seconds - 1e-9; t += dt)
        v.tick(0.0, dt);
}
}

TEST(InterpolatedValue, NineCurvesFromMinusTenToThirty)
{
    struct Case {
        int type;
        float at25, at50, at75, at100;
    };
    // f(t) at 0.25, 0.5, 0.75 and 1; the value is -10 + 40 f(t).
    const Case cases[] = {
        {0, 0.25f, 0.5f, 0.75f, 1.0f},
        {1, 0.0625f, 0.25f, 0.5625f, 1.0f},
        {2, 0.4375f, 0.75f, 0.9375f, 1.0f},
        {3, 0.38268343f, 0.70710678f, 0.92387953f, 1.0f},
        {4, 0.07612047f, 0.29289322f, 0.61731657f, 1.0f},
        {5, 0.14644661f, 0.5f, 0.85355339f, 1.0f},
        {6, 0.70710678f, 1.0f, 0.70710678f, 0.0f},
        {7, 0.5f, 1.0f, 0.5f, 0.0f},
        {8, 0.75f, 1.0f, 0.75f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const float at[] = {c.at25, c.at50, c.at75, c.at100};
        for (int i = 0; i < 4; ++i) {
            float t = 0.25f * (i + 1);
            // The table itself is checked against the reference first, so a wrong entry fails here
            // rather than being blamed on the class.
            EXPECT_NEAR(curveReference(c.type, t), at[i], 1e-6);
            // Start −10 and end 30 give −10 + 40 f(t); for type 1 at t = 0.5 that is −10 + 40 ×
            // 0.25 = 0. The looser 2e-5 allows for float evaluation scaled by 40.
            EXPECT_NEAR(InterpolatedValue::interpolate(c.type, -10.0f, 30.0f, t), -10.0f + 40.0f * at[i], 2e-5f);
        }
        // Every reference curve is 0 at t = 0, so each type must return the start value exactly.
        EXPECT_EQ(InterpolatedValue::interpolate(c.type, -10.0f, 30.0f, 0.0f), -10.0f);
    }
}

TEST(InterpolatedValue, CurvesExtrapolateUnlessClamped)
{
    // Outside 0..1 the formula goes on; the clamped form holds the ends.
    EXPECT_FLOAT_EQ(InterpolatedValue::interpolate(0, 0.0f, 10.0f, 1.5f), 15.0f);
    // Curve 1 at t = −1 squares to 1 and lands on the end value; curve 7 at 1.5 gives 2 × (1 −
    // 1.5) = −1, that is −10.
    EXPECT_FLOAT_EQ(InterpolatedValue::interpolate(1, 0.0f, 10.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(InterpolatedValue::interpolate(7, 0.0f, 10.0f, 1.5f), -10.0f);
    // The clamped form limits t to 0..1 first, so these are the values at t = 1 or t = 0.
    EXPECT_EQ(InterpolatedValue::interpolateClamped(0, 0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(InterpolatedValue::interpolateClamped(1, 0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(InterpolatedValue::interpolateClamped(7, 0.0f, 10.0f, 1.5f), 0.0f);
    // At 0.5, 1 − 0.5² = 0.75 of the way; at t = 2 or −1 it holds the end or the start.
    EXPECT_EQ(interpolateEaseOut(0.0f, 100.0f, 0.5f), 75.0f);
    EXPECT_EQ(interpolateEaseOut(0.0f, 100.0f, 2.0f), 100.0f);
    EXPECT_EQ(interpolateEaseOut(20.0f, 100.0f, -1.0f), 20.0f);
}

TEST(InterpolatedValue, UnknownCurveIsFatal)
{
    EXPECT_EXIT(InterpolatedValue::interpolate(9, 0.0f, 1.0f, 0.5f), FATAL, "Unknown InterpolatedValue type");
    EXPECT_EXIT(InterpolatedValue::interpolate(-1, 0.0f, 1.0f, 0.5f), FATAL, "InterpolatedValue::interpolate");
    // Constructing with type 9 succeeds; only the tick that evaluates the curve fails.
    InterpolatedValue v(9, 1.0f, true, false);
    EXPECT_EXIT(v.tick(0.0, 0.1), FATAL, "Unknown InterpolatedValue type");
}

TEST(InterpolatedValue, LinearRunWithAndWithoutClamp)
{
    for (bool bClamp : {true, false}) {
        SCOPED_TRACE(bClamp);
        InterpolatedValue v(0, 2.0f, bClamp, false);
        v.setTarget(10.0f, 0.0f);
        EXPECT_EQ(v.speed, 2.0f) << "a speed of 0 keeps the speed";
        run(v, 0.25);
        EXPECT_FLOAT_EQ(v.value, 5.0f);
        run(v, 0.25);
        EXPECT_FLOAT_EQ(v.value, 10.0f);
        run(v, 0.25);
        // After 0.75 s progress is 1.5. With clamping both value and progress stop at 10 and 1;
        // without it the line goes on to 10 × 1.5 = 15.
        EXPECT_FLOAT_EQ(v.value, bClamp ? 10.0f : 15.0f);
        EXPECT_FLOAT_EQ(v.progress, bClamp ? 1.0f : 1.5f);
    }
}

TEST(InterpolatedValue, OutAndBackCurvesReturnToTheStart)
{
    for (int type : {6, 7, 8}) {
        SCOPED_TRACE(type);
        InterpolatedValue v(type, 1.0f, true, false);
        v.setValue(4.0f);
        v.setTarget(12.0f, -3.0f);
        EXPECT_EQ(v.speed, 1.0f) << "a negative speed keeps the speed";
        // Speed 1 for 0.5 s is progress 0.5, the peak of each curve, so the value is the target;
        // another 0.5 s brings it back to the start value 4.
        run(v, 0.5);
        EXPECT_FLOAT_EQ(v.value, 12.0f);
        run(v, 0.5);
        EXPECT_NEAR(v.value, 4.0f, 1e-5f);
        EXPECT_GE(v.progress, 1.0f);
    }
}

TEST(InterpolatedValue, SetTargetStartsFromTheCurrentValue)
{
    InterpolatedValue v(0, 1.0f, true, false);
    v.setTarget(10.0f, 4.0f);
    EXPECT_EQ(v.speed, 4.0f);
    run(v, 0.125);
    EXPECT_FLOAT_EQ(v.value, 5.0f);
    // A new target restarts from the current value 5 with progress 0 and speed 4 kept, so one more
    // 0.125 s lands halfway between 5 and −5.
    v.setTarget(-5.0f, 0.0f);
    EXPECT_EQ(v.start, 5.0f);
    EXPECT_EQ(v.progress, 0.0f);
    run(v, 0.125);
    EXPECT_FLOAT_EQ(v.value, 0.0f);
}

TEST(InterpolatedValue, AngleTakesTheShorterWayAndWrapsOnArrival)
{
    struct Case {
        float from, to, storedTarget;
    };
    // storedTarget is the target as held before arrival, within half a turn of the current value:
    // from 350° a target of 10° is stored as 370°, and 750° from 0° as 30°.
    const Case cases[] = {
        {350.0f, 10.0f, 370.0f},
        {10.0f, 350.0f, -10.0f},
        {90.0f, 180.0f, 180.0f},
        {0.0f, 720.0f + 30.0f, 30.0f},
        {-90.0f, 0.0f, 360.0f},  // -90 is stored as 270
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        InterpolatedValue v(0, 4.0f, true, true);
        // setValue wraps into 0..2π, so −90° is held as 270° and a target of 0° becomes 360°.
        v.setValue(degrees(c.from));
        EXPECT_GE(v.value, 0.0f);
        EXPECT_LT(v.value, InterpolatedValue::TWO_PI);
        v.setTarget(degrees(c.to), 0.0f);
        EXPECT_NEAR(v.target, degrees(c.storedTarget), 1e-5f);
        run(v, 0.125);
        EXPECT_NEAR(v.value, (v.start + v.target) / 2, 1e-5f) << "halfway along the short turn";
        run(v, 0.125);
        // On arrival the target is rewrapped, so a stored 370° becomes 10° and the value follows
        // it.
        EXPECT_EQ(v.progress, 1.0f);
        EXPECT_NEAR(v.target, InterpolatedValue::wrapAngle(degrees(c.storedTarget)), 1e-5f);
        EXPECT_NEAR(v.value, v.target, 1e-5f);
    }
    // Four quarter-second ticks at speed 1 arrive at progress 1 and must end on the direction of
    // 10°, not 370°.
    InterpolatedValue v(0, 1.0f, true, true);
    v.setValue(degrees(350.0f));
    v.setTarget(degrees(10.0f), 0.0f);
    run(v, 1.0, 0.25);
    EXPECT_NEAR(v.value, degrees(10.0f), 1e-5f) << "the same direction as 370 degrees";
}

TEST(InterpolatedValue, WrapAngleCoversEveryFloat)
{
    const float twoPi = InterpolatedValue::TWO_PI;
    struct Case {
        float in, out;
    };
    // −1e-8 must give 0 rather than a value just below 2π, and infinity and NaN both map to 0.
    const Case cases[] = {
        {0.0f, 0.0f},           {twoPi, 0.0f},           {-twoPi, 0.0f},
        {-1e-8f, 0.0f},         {7.0f, 7.0f - twoPi},    {-1.0f, twoPi - 1.0f},
        {INFINITY, 0.0f},       {NAN, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_NEAR(InterpolatedValue::wrapAngle(c.in), c.out, 1e-6f);
    }
    // Very large magnitudes, down to −FLT_MAX, must still land in [0, 2π).
    for (float huge : {1e30f, -1e30f, 130000.0f, -FLT_MAX}) {
        float a = InterpolatedValue::wrapAngle(huge);
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, twoPi);
    }
}

TEST(InterpolatedValue, DescribingThroughPropertiesIsFatal)
{
    InterpolatedValue v(0, 1.0f, true, false);
    InterpolatedVector w(0, 1.0f, true);
    InterpolatedAngle a(0, true);
    // Wrapping each call in delete releases any object that does come back; (.|\n)* lets the
    // message run over lines between "Unimplemented." and the function name.
    EXPECT_EXIT(delete v.createProperties(), FATAL, "Unimplemented\\.(.|\n)*InterpolatedValue::addPropertiesTo");
    EXPECT_EXIT(delete w.createProperties(), FATAL, "InterpolatedVector::addPropertiesTo");
    EXPECT_EXIT(delete a.createProperties(), FATAL, "InterpolatedAngle::addPropertiesTo");
}

TEST(InterpolatedVector, ProgressGrowsAndOnlyTheCurveIsClamped)
{
    for (bool bClamp : {true, false}) {
        SCOPED_TRACE(bClamp);
        InterpolatedVector v(0, 2.0f, bClamp);
        v.setValue({10.0f, 20.0f, 30.0f});
        v.setTarget({20.0f, 0.0f, 30.0f});
        // Speed 2 for 0.25 s is progress 0.5, so each component moves halfway: 10→20 gives 15,
        // 20→0 gives 10, and 30 stays.
        v.tick(0.0, 0.25);
        EXPECT_EQ(v.value, (Vector3{15.0f, 10.0f, 30.0f}));
        v.tick(0.0, 0.5);
        EXPECT_EQ(v.progress, 1.5f) << "the stored progress is never clamped";
        // Progress 1.5 unclamped gives x = 10 + 10 × 1.5 = 25 and y = 20 − 20 × 1.5 = −10;
        // clamping stops only the curve input at 1, so the value is the target.
        EXPECT_EQ(v.value, bClamp ? (Vector3{20.0f, 0.0f, 30.0f}) : (Vector3{25.0f, -10.0f, 30.0f}));
    }
}

TEST(InterpolatedVector, MoveTargetBendsWithoutRestarting)
{
    InterpolatedVector v(2, 1.0f, true);
    v.setTarget({100.0f, 0.0f, 0.0f});
    v.tick(0.0, 0.5);
    // Curve 2 at progress 0.5 is 1 − 0.5² = 0.75, so x is 75.
    EXPECT_EQ(v.value.x, 75.0f);
    // moveTarget keeps start and progress, so the rest of the curve bends toward the new target
    // and ends exactly on it at progress 1.
    v.moveTarget({0.0f, 100.0f, 0.0f});
    EXPECT_EQ(v.progress, 0.5f);
    v.tick(0.0, 0.5);
    EXPECT_EQ(v.value, (Vector3{0.0f, 100.0f, 0.0f}));
    // Unlike moveTarget, setTarget takes the current value as the new start and resets progress.
    v.setTarget({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(v.start, (Vector3{0.0f, 100.0f, 0.0f}));
    EXPECT_EQ(v.progress, 0.0f);
}

TEST(InterpolatedAngle, ShortestRanges)
{
    struct Case {
        float a, b, start, end;
    };
    // Each row gives the input ends in degrees and the expected start and end after choosing the
    // short way; 10° to 350° becomes 370° to 350°, a 20° turn.
    const Case cases[] = {
        {10.0f, 350.0f, 370.0f, 350.0f},
        {350.0f, 10.0f, -10.0f, 10.0f},
        {-30.0f, 30.0f, -30.0f, 30.0f},
        {90.0f, 180.0f, 90.0f, 180.0f},
        {720.0f, 45.0f, 0.0f, 45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        InterpolatedAngle angle(0, true);
        angle.setRange(degrees(c.a), degrees(c.b), true);
        float start = angle.startAngle;
        float end = angle.endAngle;
        // The ends may differ from the table by a whole turn together.
        float shift = std::round((start - degrees(c.start)) / InterpolatedValue::TWO_PI) * InterpolatedValue::TWO_PI;
        EXPECT_NEAR(start - shift, degrees(c.start), 1e-4f);
        EXPECT_NEAR(end - shift, degrees(c.end), 1e-4f);
        EXPECT_LE(std::fabs(end - start), InterpolatedValue::PI + 1e-5f);
    }
}

TEST(InterpolatedAngle, ContinuingRangesDoNotJump)
{
    InterpolatedAngle angle(0, true);
    // With false the ends are placed near the angles already held: 350° to 370° comes out as −10°
    // to 10°.
    angle.setRange(degrees(350.0f), degrees(370.0f), false);
    EXPECT_NEAR(angle.startAngle, degrees(-10.0f), 1e-5f);
    EXPECT_NEAR(angle.endAngle, degrees(10.0f), 1e-5f);
    // 20° to 200° is exactly half a turn; the end is stored as −160°, 170° from the previous end
    // 10°, rather than 190°.
    angle.setRange(degrees(20.0f), degrees(200.0f), false);
    EXPECT_NEAR(angle.startAngle, degrees(20.0f), 1e-5f);
    EXPECT_NEAR(angle.endAngle, degrees(-160.0f), 1e-5f) << "within half a turn of the previous end";
    // Wild values still end up within half a turn.
    angle.setRange(1e30f, -1e30f, false);
    // Even from ±1e30 the new start must be within half a turn of the old start, 20°.
    EXPECT_LE(std::fabs(angle.startAngle - degrees(20.0f)), InterpolatedValue::PI + 1e-3f);
}

TEST(InterpolatedAngle, GetAtIsAlwaysWrapped)
{
    InterpolatedAngle clamped(0, true);
    // Both ranges run the short way from 10° down to −10°.
    clamped.setRange(degrees(10.0f), degrees(350.0f), true);
    InterpolatedAngle free(0, false);
    free.setRange(degrees(10.0f), degrees(350.0f), true);
    for (float t : {-1.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 2.0f}) {
        SCOPED_TRACE(t);
        for (const InterpolatedAngle* a : {&clamped, &free}) {
            // For every t, even outside 0..1 and unclamped, getAt returns an angle in [0, 2π).
            float r = a->getAt(t);
            EXPECT_GE(r, 0.0f);
            EXPECT_LT(r, InterpolatedValue::TWO_PI);
        }
    }
    // Midway is 0°, which may come back as 0 or just under 2π, so turn distance is compared.
    EXPECT_NEAR(turnDistance(clamped.getAt(0.5f), 0.0f), 0.0f, 1e-5f);
    // Clamped, t = 2 holds at the end −10°, wrapped to 350°.
    EXPECT_NEAR(clamped.getAt(2.0f), degrees(350.0f), 1e-4f);
    // Unclamped, t = 2 goes on to 10° + 2 × (−20°) = −30°, wrapped to 330°; below, t = 0.25 gives
    // 10° − 5° = 5°.
    EXPECT_NEAR(free.getAt(2.0f), degrees(330.0f), 1e-4f);
    EXPECT_NEAR(clamped.getAt(0.25f), degrees(5.0f), 1e-4f);
}
