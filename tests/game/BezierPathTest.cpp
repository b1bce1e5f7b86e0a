/*
 * Tests BezierPath and BezierSegment against values computed independently here: a
 * double-precision Bernstein evaluation gives reference points, and fine polylines give reference
 * arc lengths. Paths are built with addPoint; the first call only holds a pending point, and each
 * later call adds a segment from the previous point. The tests check evaluation by distance in the
 * curve, linear and mixed styles, extension past either end, wrapping on closed paths, segment
 * headings, angle interpolation, the network round trip and its refusal of malformed counts, and
 * the debug render. The fixture starts the engine so that render can draw and the time can be
 * read.
 */
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "game/BezierPath.h"
#include "game/BezierSegment.h"
#include "platform/NullGraphicsDevice.h"
#include "support/EngineFixture.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {
constexpr double PI = 3.14159265358979;
// Tangent length that makes a cubic follow a quarter circle closely.
constexpr float KAPPA = 0.5522847f;

// Reference points are kept in double, so the comparison does not share the float rounding of the
// code under test.
struct Point2 {
    double x, y;
};

// The cubic computed independently, in double precision, from its Bernstein form.
Point2 cubicAt(const BezierSegment& s, double t)
{
    // The tangents set the inner control points. For buildStraight, p1 = (33.3, 0) and p2 = (66.7,
    // 0), which makes x = 100t exactly, so the parameter runs evenly. Only x and y are computed,
    // so depth is left out.
    const Vector3 p1 = s.start + s.startTangent, p2 = s.end - s.endTangent;
    // These are the Bernstein weights, which sum to 1 for any t. At t = 0.5 they are 1/8, 3/8, 3/8
    // and 1/8.
    double a = (1 - t) * (1 - t) * (1 - t), b = 3 * t * (1 - t) * (1 - t), c = 3 * t * t * (1 - t), d = t * t * t;
    return {a * s.start.x + b * p1.x + c * p2.x + d * s.end.x, a * s.start.y + b * p1.y + c * p2.y + d * s.end.y};
}

double distance(Point2 a, Point2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The length of the polyline through steps + 1 evenly spaced parameters.
double polylineLength(const BezierSegment& s, int steps)
{
    double sum = 0;
    // Chords run from t = (i-1)/steps to i/steps. A chord is never longer than the arc it spans,
    // so the sum approaches the true length from below as steps grows.
    for (int i = 1; i <= steps; ++i)
        sum += distance(cubicAt(s, double(i - 1) / steps), cubicAt(s, double(i) / steps));
    return sum;
}

// x and y are compared within the tolerance, while z must be exactly 0 for every point checked
// this way.
void expectPoint(const Vector3& got, float x, float y, float tolerance = 1e-3f)
{
    EXPECT_NEAR(got.x, x, tolerance);
    EXPECT_NEAR(got.y, y, tolerance);
    EXPECT_EQ(got.z, 0.0f);
}

// Two angles that differ by whole turns count as equal.
void expectAngle(float got, double want, double tolerance)
{
    // std::remainder maps the difference into [-PI, PI], so 2*PI + 0.01 measured against 0 counts
    // as 0.01 off.
    double diff = std::remainder(double(got) - want, 2 * PI);
    EXPECT_NEAR(diff, 0.0, tolerance) << "got " << got << ", want " << want;
}

std::vector<const BezierSegment*> segmentsOf(const BezierPath& path)
{
    std::vector<const BezierSegment*> list;
    // Walks the child list of path.segments from firstChild through nextSibling; the cast takes
    // every child to be a BezierSegment.
    for (BasicLink* node = path.segments.firstChild; node; node = node->nextSibling)
        list.push_back(static_cast<const BezierSegment*>(node));
    return list;
}
}

class BezierPathTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // startEngine runs after the fixture's own setup; the render test later reads device and
        // qel->getTime from the started engine.
        startEngine();
    }

    // Along x from 0 to 100 with the parameter running evenly: distance d is x = d.
    void buildStraight(BezierPath& path)
    {
        path.addPoint({0, 0, 0}, {100.0f / 3, 0, 0});
        path.addPoint({100, 0, 0}, {100.0f / 3, 0, 0});
    }
    // A quarter circle of radius 100 about the origin, from (100, 0) to (0, 100).
    void buildQuarter(BezierPath& path)
    {
        // Each tangent is KAPPA times the radius along the circle's tangent at that end: upwards
        // at (100, 0) and leftwards at (0, 100).
        path.addPoint({100, 0, 0}, {0, 100 * KAPPA, 0});
        path.addPoint({0, 100, 0}, {-100 * KAPPA, 0, 0});
    }
};

TEST_F(BezierPathTest, StraightSegmentPointsAndEnds)
{
    BezierPath path;
    path.addPoint({0, 0, 0}, {100.0f / 3, 0, 0});
    EXPECT_TRUE(path.bHavePending);
    EXPECT_EQ(path.segments.firstChild, nullptr) << "the first point only waits";
    // The second point takes up the pending one and creates the single segment, whose length must
    // match the 100-unit chord.
    path.addPoint({100, 0, 0}, {100.0f / 3, 0, 0});
    EXPECT_FALSE(path.bHavePending);
    ASSERT_EQ(path.segments.countChildren(), 1);
    EXPECT_NEAR(path.totalLength, 100.0f, 1e-4f);

    // Each row gives a distance, whether to extend past the end and past the start, and the
    // expected x. Without extension the point is clamped to [0, 100], so -10 gives 0 and 130 gives
    // 100. A flag only frees its own side: 130 with bExtendStart alone still gives 100.
    struct Case {
        float distance;
        bool bExtendEnd, bExtendStart;
        float x;
    } const cases[] = {
        {0, false, false, 0},     {25, false, false, 25},    {99, false, false, 99},  {100, false, false, 100},
        {-10, false, false, 0},   {130, false, false, 100},  {-10, false, true, -10}, {130, true, false, 130},
        {130, false, true, 100},  {-10, true, false, 0},     {50, true, true, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // The heading is seeded with -1 so that a heading left unwritten fails the check for 0.
        float heading = -1;
        expectPoint(path.evaluate(c.distance, &heading, c.bExtendEnd, c.bExtendStart), c.x, 0);
        EXPECT_NEAR(heading, 0.0f, 1e-5f);
        // The linear and mixed results must equal the curve's here because the segment is itself
        // straight. The mixed call also shows that a null heading pointer is accepted.
        expectPoint(path.evaluateLinear(c.distance, &heading, c.bExtendEnd, c.bExtendStart), c.x, 0);
        expectPoint(path.evaluateMixed(c.distance, nullptr, c.bExtendEnd, c.bExtendStart), c.x, 0);
    }
    // Fractions scale the total length: 0.3 of 100 is 30, and 1.2 with end extension reaches 120.
    expectPoint(path.evaluateFraction(0.3f), 30, 0);
    expectPoint(path.evaluateLinearFraction(1.2f, nullptr, true), 120, 0);
}

TEST_F(BezierPathTest, QuarterCircleInTheThreeStyles)
{
    BezierPath path;
    buildQuarter(path);
    const float half = path.totalLength / 2;
    // The arc midpoint is at 45 degrees on radius 100, about (70.71, 70.71). The chord midpoint
    // between (100, 0) and (0, 100) is (50, 50), which the linear and mixed styles give.
    const double r = 100 / std::sqrt(2.0);

    // All three headings are 3PI/4: the chord runs along (-1, 1), and at the arc midpoint the
    // circle's tangent points the same way.
    struct Case {
        int style;
        double x, y, heading;
    } const cases[] = {
        {BezierPath::STYLE_CURVE, r, r, 3 * PI / 4},
        {BezierPath::STYLE_LINEAR, 50, 50, 3 * PI / 4},
        {BezierPath::STYLE_MIXED, 50, 50, 3 * PI / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        path.style = c.style;
        float heading = 0;
        Vector3 p = path.evaluateStyle(half, &heading);
        EXPECT_NEAR(p.x, c.x, 0.01);
        EXPECT_NEAR(p.y, c.y, 0.01);
        // The linear heading is the chord angle and is held to 1e-5; the curve and mixed styles
        // get the looser 0.02.
        expectAngle(heading, c.heading, c.style == BezierPath::STYLE_LINEAR ? 1e-5 : 0.02);
        Vector3 q = path.evaluateStyleFraction(0.5f);
        // evaluateStyleFraction(0.5) must return the very same point as half the length, compared
        // exactly.
        EXPECT_EQ(q, p);
    }

    // Near the ends the curve heads along its tangents; the last heading is
    // the end tangent's direction exactly.
    float heading = 0;
    expectPoint(path.evaluate(0, &heading), 100, 0);
    // At the start the curve heads straight up, PI/2, along the start tangent (0, 55.2).
    expectAngle(heading, PI / 2, 0.02);
    expectPoint(path.evaluate(path.totalLength, &heading), 0, 100);
    expectAngle(heading, PI, 1e-6);

    // Past the end: the curve and the mixed style go on along the end heading,
    // the linear style along the chord.
    expectPoint(path.evaluate(path.totalLength + 10, &heading, true), -10, 100);
    expectPoint(path.evaluateMixed(path.totalLength + 10, &heading, true), -10, 100);
    expectAngle(heading, PI, 1e-6);
    // The linear style extends along the chord angle 3PI/4 instead. Ten units of that direction
    // are about (-7.07, 7.07), so the point lands near (-7.07, 107.07).
    const float c = 10 * std::cos(3 * float(PI) / 4), s = 10 * std::sin(3 * float(PI) / 4);
    expectPoint(path.evaluateLinear(path.totalLength + 10, &heading, true), c, 100 + s);
    expectAngle(heading, 3 * PI / 4, 1e-6);
    // Before the start, the chord line is followed backwards from (100, 0) to (100 - c, -s), about
    // (107.07, -7.07).
    expectPoint(path.evaluateLinear(-10, &heading, false, true), 100 - c, -s);
    // The curve extends backwards against its start heading PI/2, so it goes down from (100, 0) to
    // y = -10 while x stays near 100.
    Vector3 back = path.evaluate(-10, &heading, false, true);
    EXPECT_NEAR(back.x, 100, 0.3);
    EXPECT_NEAR(back.y, -10, 0.01);
}

TEST_F(BezierPathTest, ArcLengthsAgainstFineIntegration)
{
    struct Case {
        const char* name;
        Vector3 start, startTangent, end, endTangent;
    } const cases[] = {
        {"straight", {0, 0, 0}, {33, 0, 0}, {100, 0, 0}, {33, 0, 0}},
        {"quarter", {100, 0, 0}, {0, 100 * KAPPA, 0}, {0, 100, 0}, {-100 * KAPPA, 0, 0}},
        {"s-bend", {-200, 0, 0}, {150, 150, 0}, {200, 0, 0}, {150, 150, 0}},
        {"loop", {0, 0, 0}, {300, 300, 0}, {0, 0, 0}, {300, -300, 0}},
        {"in depth", {0, 0, 0}, {0, 0, 50}, {30, 40, 0}, {0, 0, -50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a lone segment from start, start tangent, end and end tangent.
        BezierSegment segment(c.start, c.startTangent, c.end, c.endTangent);
        // Only planar cases can be compared with the reference polylines, since cubicAt drops z.
        if (c.start.z == 0 && c.startTangent.z == 0) {
            // Measured through seven chords: close to the true length, never above.
            EXPECT_NEAR(segment.length, polylineLength(segment, 7), 1e-3 * segment.length);
            // A 20000-chord polyline serves as the reference, and segment.length may exceed it by
            // at most a millionth.
            double fine = polylineLength(segment, 20000);
            EXPECT_LE(segment.length, fine * (1 + 1e-6));
            // The loop curls tightly, so seven chords may fall up to 10% short rather than 1%.
            // c.name[0] == 'l' selects only that case.
            EXPECT_GT(segment.length, fine * (c.name[0] == 'l' ? 0.9 : 0.99));
        } else {
            // The chord from (0, 0, 0) to (30, 40, 0) is 50 long, so a length above 50 shows that
            // the z tangents bend the curve out of the plane.
            EXPECT_GT(segment.length, 50.0f) << "depth counts towards the length";
        }
    }

    // A path's length is the sum of its segments'.
    BezierPath path;
    // Three points make two segments.
    path.addPoint({0, 0, 0}, {50, 0, 0});
    path.addPoint({100, 100, 0}, {0, 50, 0});
    path.addPoint({0, 200, 0}, {-50, 0, 0});
    float sum = 0;
    for (const BezierSegment* s : segmentsOf(path))
        sum += s->length;
    EXPECT_FLOAT_EQ(path.totalLength, sum);
}

TEST_F(BezierPathTest, SegmentHeadings)
{
    // Without an end tangent the last heading follows the last chord.
    BezierSegment bent({0, 0, 0}, {50, 0, 0}, {100, 100, 0}, {0, 0, 0});
    // The end tangent is zero and gives no direction at t = 1, so the reference for the last
    // heading is the chord from t = 6/7 to the end.
    Point2 sixth = cubicAt(bent, 6.0 / 7);
    expectAngle(bent.headings[7], std::atan2(100 - sixth.y, 100 - sixth.x), 1e-5);
    // There are eight headings, sampled at t = k/7 for k = 0 to 7.
    ASSERT_EQ(bent.headings.size(), 8u);
    for (int k = 0; k < 7; ++k) {
        // Each of the first seven headings is compared with a short forward difference of 1/128 in
        // t.
        Point2 a = cubicAt(bent, k / 7.0), b = cubicAt(bent, k / 7.0 + 1.0 / 128);
        expectAngle(bent.headings[size_t(k)], std::atan2(b.y - a.y, b.x - a.x), 1e-4);
    }
    // The chord from (0, 0) to (100, 100) lies at 45 degrees.
    expectAngle(bent.chordAngle(), PI / 4, 1e-6);

    BezierSegment segment({0, 0, 0}, {1, 0, 0}, {10, 0, 0}, {1, 0, 0});
    // The headings are overwritten with 0.0 to 0.7 so that headingAt's interpolation is tested on
    // its own.
    segment.headings = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // t in [0, 1] spans the seven gaps between the samples, interpolated linearly. t = 0.5 is 3.5
    // gaps in, giving 0.35, and 0.99 is 6.93 gaps in, giving 0.693. Out-of-range t clamps, and NaN
    // yields the first heading.
    struct Case {
        float t, heading;
    } const cases[] = {
        {0, 0},     {0.5f, 0.35f}, {1, 0.7f},   {1.0f / 7, 0.1f}, {2, 0.7f},
        {-1, 0.0f}, {0.99f, 0.693f}, {nan, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(segment.headingAt(c.t), c.heading, 1e-5f) << c.t;
}

TEST_F(BezierPathTest, LerpAngleTakesTheShortWay)
{
    const float twoPi = 2 * float(PI);
    // Each expected value moves from a toward b by f of the shorter way round. From 6.2 to 0.1 the
    // short way crosses zero, so the midpoint is (6.2 - 2PI + 0.1)/2, about 0.008, not 3.15.
    struct Case {
        float a, b, f, want;
    } const cases[] = {
        {6.2f, 0.1f, 0.5f, (6.2f - twoPi + 0.1f) / 2},
        {0.1f, 6.2f, 0.5f, (0.1f + twoPi + 6.2f) / 2},
        {1, 2, 0.25f, 1.25f},
        {-1, 1, 0.5f, 0},
        {7, 0, 0, 7 - twoPi},
        {3, -3, 1, -3 + twoPi},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(lerpAngle(c.a, c.b, c.f), c.want, 1e-5f) << c.a << " " << c.b << " " << c.f;
    EXPECT_GT(lerpAngle(6.2f, 0.1f, 0.5f), 0.0f);
}

TEST_F(BezierPathTest, ClosedPathWrapsDistances)
{
    // Two points and close() give two segments. The second leads from the last point back to the
    // first and reuses the same tangent vectors, so the direction is continuous at both joins.
    BezierPath path;
    path.addPoint({0, 0, 0}, {0, 50, 0});
    path.addPoint({100, 0, 0}, {0, -50, 0});
    path.close();
    EXPECT_TRUE(path.bClosed);
    auto list = segmentsOf(path);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->start, list[0]->end);
    EXPECT_EQ(list[1]->startTangent, list[0]->endTangent);
    EXPECT_EQ(list[1]->end, list[0]->start);
    EXPECT_EQ(list[1]->endTangent, list[0]->startTangent);

    const float L = path.totalLength;
    struct Case {
        float distance, same;
    } const cases[] = {{1.5f * L, 0.5f * L}, {L + 10, 10}, {3 * L + 0.25f * L, 0.25f * L}, {L, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        float h1 = 0, h2 = 0;
        Vector3 a = path.evaluate(c.distance, &h1), b = path.evaluate(c.same, &h2);
        expectPoint(a, b.x, b.y, 0.02f);
        expectAngle(h1, h2, 1e-3);
    }
    // A negative distance wraps with its sign and is held at the first start.
    expectPoint(path.evaluate(-0.25f * L), 0, 0);

    // reset removes the segments and clears both the length and bClosed.
    path.reset();
    EXPECT_FALSE(path.bClosed);
    EXPECT_EQ(path.totalLength, 0.0f);
    EXPECT_EQ(path.segments.firstChild, nullptr);
    path.close();  // nothing to lead back to
    EXPECT_FALSE(path.bClosed);
}

TEST_F(BezierPathTest, EvaluatingAnEmptyPathOrAnUnknownStyleIsFatal)
{
    BezierPath path;
    path.addPoint({0, 0, 0}, {1, 0, 0});
    // Only a pending point exists here, so there are no segments. The failed assertion exits with
    // code 255 and prints its statement and function, which are matched as regexes, hence the
    // escaped parentheses.
    EXPECT_EXIT(path.evaluate(0), ::testing::ExitedWithCode(255),
                "Statement: !segments.isEmpty\\(\\)\n Function: BezierPath::evaluate\\(\\)");
    EXPECT_EXIT(path.evaluateLinear(0), ::testing::ExitedWithCode(255), "Function: BezierPath::evaluateLinear\\(\\)");
    EXPECT_EXIT(path.evaluateMixed(0), ::testing::ExitedWithCode(255), "Function: BezierPath::evaluateMixed\\(\\)");
    path.addPoint({10, 0, 0}, {1, 0, 0});
    // Style 3 is none of the three known styles, so evaluateStyle reaches its unreachable branch.
    path.style = 3;
    EXPECT_EXIT(path.evaluateStyle(0), ::testing::ExitedWithCode(255),
                "Error: Should not be here.\n Function: BezierPath::evaluateStyle\\(\\)");
}

TEST_F(BezierPathTest, NetCopyRoundTrip)
{
    BezierPath path;
    path.addPoint({-100, 20, 7}, {30, 0, 0});
    path.addPoint({50, 60, 0}, {0, 40, 0});
    path.addPoint({120, -10, 0}, {20, -20, 0});
    path.close();
    path.style = BezierPath::STYLE_MIXED;

    Packet out(Packet::PACKET_NETWORK, -1);
    // The closed three-point path writes four point-tangent pairs, which is 36 bytes in all.
    path.netCopy(&out);
    // A bit byte, the 16-bit length, a one-byte count, then 8 bytes per pair.
    EXPECT_EQ(out.getLength(), 1 + 2 + 1 + 8 * 4);
    out.rewindToRead();

    BezierPath copy;
    // The copy starts with a segment, so the read must replace its contents rather than append to
    // them.
    copy.addPoint({1, 1, 1}, {1, 1, 1});
    copy.addPoint({2, 2, 2}, {1, 1, 1});  // replaced by what is read
    copy.netCopy(&out);
    ASSERT_FALSE(out.hasError());
    EXPECT_EQ(out.remaining(), 0);
    EXPECT_TRUE(copy.bClosed);
    EXPECT_EQ(copy.style, BezierPath::STYLE_CURVE) << "holders send the style themselves";
    // The length travels as a 16-bit float, so the copy holds the rounded value.
    EXPECT_EQ(copy.totalLength, Packet::halfToFloat(Packet::floatToHalf(path.totalLength)));
    auto a = segmentsOf(path), b = segmentsOf(copy);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        Vector3 flatStart = a[i]->start;
        flatStart.z = 0;
        EXPECT_EQ(b[i]->start, flatStart) << "z arrives as 0";
        EXPECT_EQ(b[i]->startTangent, a[i]->startTangent);
        Vector3 flatEnd = a[i]->end;
        flatEnd.z = 0;
        EXPECT_EQ(b[i]->end, flatEnd);
        EXPECT_EQ(b[i]->endTangent, a[i]->endTangent);
        // Headings and length are rebuilt on arrival because they are not among the bytes sent.
        EXPECT_EQ(b[i]->headings.size(), 8u);
        EXPECT_GT(b[i]->length, 0.0f);
    }

    // Writing the copy again must give the same bytes: once reduced to 16-bit values and flat z,
    // the data no longer changes.
    Packet again(Packet::PACKET_NETWORK, -1);
    copy.netCopy(&again);
    ASSERT_EQ(again.getLength(), out.getLength());
    EXPECT_EQ(std::vector<uint8_t>(again.getData(), again.getData() + again.getLength()),
              std::vector<uint8_t>(out.getData(), out.getData() + out.getLength()));
}

TEST_F(BezierPathTest, NetCopyRefusesBadData)
{
    // Each case writes the header by hand. A count is refused when it is negative, when it is far
    // larger than the bytes present, or when fewer than count + 1 pairs follow. A count of 2 with
    // 3 pairs is exact; with 2 pairs it fails.
    struct Case {
        const char* name;
        int count;
        int pairs;  // point and tangent pairs that follow
        bool bFails;
    } const cases[] = {
        {"empty", 0, 0, false},
        {"negative count", -3, 4, true},
        {"huge count", 1000000, 4, true},
        {"one pair short", 2, 2, true},
        {"exact", 2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Packet data(Packet::PACKET_NETWORK, -1);
        // bClosed is sent as true so that a refusal can be seen to clear it.
        bool bClosed = true;
        float length = 50;
        int count = c.count;
        data.doBool(bClosed);
        data.doFloat16(length);
        data.doInt(count);
        for (int i = 0; i < c.pairs; ++i) {
            Vector3 point{float(10 * i), 0, 0}, tangent{1, 1, 0};
            data.doVector2D16(point);
            data.doVector2D16(tangent);
        }
        data.rewindToRead();
        BezierPath path;
        // The path starts with one segment, so the zero-segment results prove the old contents
        // were dropped.
        buildStraight(path);
        path.netCopy(&data);
        EXPECT_EQ(data.hasError(), c.bFails);
        int expected = c.bFails ? 0 : c.count;
        EXPECT_EQ(path.segments.countChildren(), expected);
        // On failure the path is left empty and open, not half read.
        if (c.bFails) {
            EXPECT_EQ(path.totalLength, 0.0f);
            EXPECT_FALSE(path.bClosed);
        }
    }
}

TEST_F(BezierPathTest, DebugMarkerSlidesAlongThePath)
{
    BezierPath path;
    buildQuarter(path);
    // A third point adds a second segment.
    path.addPoint({-100, 0, 0}, {0, -100 * KAPPA, 0});
    int before = device->draws;
    path.render();
    // Per segment the curve points, the tangents and its marker; then the path's marker.
    EXPECT_EQ(device->draws - before, 2 * 3 + 1);
    const NullGraphicsDevice::Draw& marker = device->lastDraw;
    EXPECT_EQ(marker.type, PrimitiveType::LINELIST);
    EXPECT_EQ(marker.vertexCount, 2);
    EXPECT_EQ(marker.firstVertex.color, 0xFF004040u);
    float t = 0;
    // The marker sits at distance time × 64. findSegment turns that distance into the segment and
    // its parameter t, from which the expected position is computed.
    const BezierSegment* segment = path.findSegment(static_cast<float>(qel->getTime() * 64), &t);
    expectPoint({marker.firstVertex.x, marker.firstVertex.y, marker.firstVertex.z}, segment->pointAt(t).x,
                segment->pointAt(t).y);
}
