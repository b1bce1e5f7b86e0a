/*
 * Builds and evaluates a path of cubic segments, which live as children of a member list node that
 * the path keeps rather than parents. addPoint holds the first point pending, turns the second
 * point into the first segment, and chains each later point from the previous segment's end.
 * findSegment turns a distance into a segment and its local t using the running totalLength. place
 * then picks the curve or the chord for the point and heading, running straight past either end
 * when asked. netCopy sends the path as chained point and tangent pairs and rebuilds it on
 * reading, and render draws the segments and a moving marker.
 */
#include "game/BezierPath.h"
#include "engine/TreeLimits.h"
#include "engine/ErrorManager.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "game/BezierSegment.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float TWO_PI = 6.28318531f;
constexpr float PI = 3.14159265f;
// Bytes of a segment's end point and tangent in a packet.
constexpr int SEGMENT_BYTES = 8;
// The debug marker's speed along the path, units per second.
constexpr double MARKER_SPEED = 64.0;
constexpr uint32_t MARKER_BASE_COLOUR = 0xFF004040;
constexpr uint32_t MARKER_TIP_COLOUR = 0xFF00FFFF;

// Wraps into [0, 2π). fmod keeps the sign, so -1 becomes 2π - 1.
float wrapTurn(float a)
{
    a = std::fmod(a, TWO_PI);
    return a < 0.0f ? a + TWO_PI : a;
}

// A negative distance points backwards, which is what the start extension uses.
Vector3 along(float heading, float distance)
{
    return Vector3{std::cos(heading), std::sin(heading), 0.0f} * distance;
}

// A point between the segment's start and end by interpolate, which clamps t to 0..1.
Vector3 chordPoint(const BezierSegment& s, float t)
{
    Vector3 p;
    p.interpolate(s.start, s.end, t, 0);
    return p;
}

// The same calls read or write depending on the packet. SEGMENT_BYTES is the size of one such
// pair.
void doPointAndTangent(Packet* packet, Vector3& point, Vector3& tangent)
{
    packet->doVector2D16(point);
    packet->doVector2D16(tangent);
}
}

// Takes the short way round. With a = 0.1, b = 6.2 and f = 0.5, b - a exceeds π, so a becomes
// 6.383 and the result is 6.292, left unwrapped past 2π.
float lerpAngle(float a, float b, float f)
{
    a = wrapTurn(a);
    b = wrapTurn(b);
    if (b - a > PI)
        a += TWO_PI;
    else if (a - b > PI)
        a -= TWO_PI;
    return a + (b - a) * f;
}

// Keeping the list node makes the depth and loop walks count it, and its segments, as owned by the
// path.
BezierPath::BezierPath() { treelimits::keep(this, &segments); }

BezierPath::~BezierPath() = default;

BezierSegment* BezierPath::firstSegment() const { return static_cast<BezierSegment*>(segments.firstChild); }

BezierSegment* BezierPath::lastSegment() const { return static_cast<BezierSegment*>(segments.lastChild); }

void BezierPath::appendSegment(BezierSegment* segment)
{
    segments.addChild(segment);
    totalLength += segment->length;
}

void BezierPath::addPoint(const Vector3& point, const Vector3& tangent)
{
    // The second point ever added completes the first segment from the pending one.
    if (bHavePending) {
        bHavePending = false;
        appendSegment(new BezierSegment(pendingPoint, pendingTangent, point, tangent));
        return;
    }
    BezierSegment* last = lastSegment();
    if (!last) {
        pendingPoint = point;
        pendingTangent = tangent;
        bHavePending = true;
        return;
    }
    // Starting from the last end and its tangent keeps the segments joined.
    appendSegment(new BezierSegment(last->end, last->endTangent, point, tangent));
}

// A path with only a pending point has nothing to lead back to.
void BezierPath::close()
{
    BezierSegment* first = firstSegment();
    if (!first)
        return;
    addPoint(first->start, first->startTangent);
    bClosed = true;
}

void BezierPath::reset()
{
    totalLength = 0.0f;
    bClosed = false;
    bHavePending = false;
    // This frees every segment. A reused path starts empty and open.
    segments.deleteChildren();
}

// A closed path wraps the distance keeping its sign, so a negative one lands
// before the first segment's start and is held there by the curve.
BezierSegment* BezierPath::findSegment(float distance, float* t) const
{
    // With totalLength 100, 250 becomes 50. A first segment of length 40 at -30 gives t = 1 -
    // 70/40 = -0.75.
    if (bClosed)
        distance = std::fmod(distance, totalLength);
    else
        distance = std::max(0.0f, std::min(distance, totalLength));
    float sum = 0.0f;
    for (BasicLink* node = segments.firstChild; node; node = node->nextSibling) {
        auto* segment = static_cast<BezierSegment*>(node);
        sum += segment->length;
        // With lengths 40 and 60 and a distance of 50, the second segment is found with t = 1 -
        // 50/60 ≈ 0.167.
        if (distance < sum) {
            *t = 1.0f - (sum - distance) / segment->length;
            return segment;
        }
    }
    *t = 1.0f;
    return lastSegment();
}

Vector3 BezierPath::place(const Placement& how, const char* function, float distance, float* heading,
                          bool bExtendEnd, bool bExtendStart) const
{
    // The function name is the caller's, so the report names the public entry point.
    qelAssert(segments.firstChild != nullptr, "!segments.isEmpty()", function);
    float h = 0.0f;
    Vector3 point;
    // Past the end the path continues straight along the end heading. With totalLength 100 and a
    // distance of 120, the point lies 20 units past the last end.
    if (bExtendEnd && distance > totalLength) {
        const BezierSegment& last = *lastSegment();
        h = how.bCurveHeading ? last.headingAt(1.0f) : last.chordAngle();
        point = last.end + along(h, distance - totalLength);
    } else if (bExtendStart && distance < 0.0f) {
        const BezierSegment& first = *firstSegment();
        h = how.bCurveHeading ? first.headingAt(0.0f) : first.chordAngle();
        point = first.start + along(h, distance);
    } else {
        float t = 0.0f;
        const BezierSegment& segment = *findSegment(distance, &t);
        // evaluate passes both flags true, evaluateLinear passes both false, and evaluateMixed
        // passes one of each.
        point = how.bCurvePoint ? segment.pointAt(t) : chordPoint(segment, t);
        h = how.bCurveHeading ? segment.headingAt(t) : segment.chordAngle();
    }
    if (heading)
        *heading = h;
    return point;
}

Vector3 BezierPath::evaluate(float distance, float* heading, bool bExtendEnd, bool bExtendStart) const
{
    return place({true, true}, "BezierPath::evaluate", distance, heading, bExtendEnd, bExtendStart);
}

Vector3 BezierPath::evaluateLinear(float distance, float* heading, bool bExtendEnd, bool bExtendStart) const
{
    return place({false, false}, "BezierPath::evaluateLinear", distance, heading, bExtendEnd, bExtendStart);
}

Vector3 BezierPath::evaluateMixed(float distance, float* heading, bool bExtendEnd, bool bExtendStart) const
{
    return place({false, true}, "BezierPath::evaluateMixed", distance, heading, bExtendEnd, bExtendStart);
}

Vector3 BezierPath::evaluateStyle(float distance, float* heading) const
{
    switch (style) {
    case STYLE_CURVE:
        return evaluate(distance, heading);
    case STYLE_LINEAR:
        return evaluateLinear(distance, heading);
    case STYLE_MIXED:
        return evaluateMixed(distance, heading);
    default:
        // An unknown style does not return a point.
        fatalError("BezierPath::evaluateStyle", "Should not be here.");
    }
}

Vector3 BezierPath::evaluateFraction(float f, float* heading, bool bExtendEnd, bool bExtendStart) const
{
    // The fraction scales by totalLength, so 0.25 of 200 is 50.
    return evaluate(f * totalLength, heading, bExtendEnd, bExtendStart);
}

Vector3 BezierPath::evaluateLinearFraction(float f, float* heading, bool bExtendEnd, bool bExtendStart) const
{
    return evaluateLinear(f * totalLength, heading, bExtendEnd, bExtendStart);
}

Vector3 BezierPath::evaluateStyleFraction(float f, float* heading) const
{
    return evaluateStyle(f * totalLength, heading);
}

void BezierPath::netCopy(Packet* packet)
{
    // The writer relies on each segment starting at the previous end and its tangent. It sends the
    // first start pair plus one end pair per segment, which is count + 1 pairs.
    if (!packet->bWriting) {
        readSegments(packet);
        return;
    }
    packet->doBool(bClosed);
    packet->doFloat16(totalLength);
    int count = segments.countChildren();
    packet->doInt(count);
    for (BasicLink* node = segments.firstChild; node; node = node->nextSibling) {
        auto* segment = static_cast<BezierSegment*>(node);
        if (node == segments.firstChild)
            doPointAndTangent(packet, segment->start, segment->startTangent);
        doPointAndTangent(packet, segment->end, segment->endTangent);
    }
}

void BezierPath::readSegments(Packet* packet)
{
    reset();
    bool bReadClosed = false;
    float readLength = 0.0f;
    int count = 0;
    packet->doBool(bReadClosed);
    packet->doFloat16(readLength);
    packet->doInt(count);
    if (packet->hasError())
        return;
    // Every segment needs its end pair, the first also its start pair.
    if (count < 0 || (count > 0 && count > packet->remaining() / SEGMENT_BYTES - 1)) {
        packet->fail("bad path segment count");
        return;
    }
    Vector3 point, tangent;
    if (count > 0)
        doPointAndTangent(packet, point, tangent);
    for (int i = 0; i < count && !packet->hasError(); ++i) {
        Vector3 endPoint, endTangent;
        doPointAndTangent(packet, endPoint, endTangent);
        // Segments are added directly without summing lengths, because the length is taken from
        // the packet instead.
        segments.addChild(new BezierSegment(point, tangent, endPoint, endTangent));
        point = endPoint;
        tangent = endTangent;
    }
    // A short or failed read leaves an empty path rather than a partial one.
    if (packet->hasError()) {
        reset();
        return;
    }
    bClosed = bReadClosed;
    totalLength = readLength;
}

void BezierPath::render()
{
    for (BasicLink* node = segments.firstChild; node; node = node->nextSibling)
        static_cast<BezierSegment*>(node)->render();
    if (!segments.firstChild)
        return;
    float t = 0.0f;
    // The marker moves at 64 units per second, wrapping on a closed path and stopping at the end
    // of an open one.
    const BezierSegment& segment = *findSegment(static_cast<float>(qel->getTime() * MARKER_SPEED), &t);
    BezierSegment::drawHeadingLine(segment.pointAt(t), segment.headingAt(t), MARKER_BASE_COLOUR, MARKER_TIP_COLOUR);
}
