#include "game/BezierSegment.h"
#include "engine/Qel.h"
#include "game/BezierPath.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"
#include <cmath>

namespace {
// Vertex buffer kinds of the debug drawing.
constexpr int POINT_LIST = 0;
constexpr int LINE_LIST = 1;

// The parameter step over which a sample's heading is measured.
constexpr float HEADING_STEP = 1.0f / 128.0f;
// Points of the debug curve.
constexpr int DEBUG_POINTS = 32;
constexpr uint32_t CURVE_COLOUR = 0xFFFF0000;
constexpr uint32_t TANGENT_BASE_COLOUR = 0xFF004000;
constexpr uint32_t TANGENT_TIP_COLOUR = 0xFF00FF00;
// The debug marker goes round a segment once in eight seconds.
constexpr double MARKER_TURNS_PER_SECOND = 0.125;

// Held to 0..1; a value that is not a number counts as 0.
float clampUnit(float t) { return t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f; }

float directionOf(const Vector3& v) { return std::atan2(v.y, v.x); }

Vertex debugVertex(const Vector3& p, uint32_t colour) { return {p.x, p.y, p.z, colour, 0.0f, 0.0f}; }

void drawDebug(VertexBuffer& buffer, int kind)
{
    buffer.upload();
    buffer.draw(nullptr, true, kind, 0, -1);
}
}

BezierSegment::BezierSegment(const Vector3& startPoint, const Vector3& startDirection, const Vector3& endPoint,
                             const Vector3& endDirection)
    : start(startPoint), startTangent(startDirection), end(endPoint), endTangent(endDirection)
{
    measure();
}

BezierSegment::~BezierSegment() = default;

// The length is the polyline through the samples t = k / (n - 1). Every sample
// but the last takes its heading from a short step ahead on the curve; the last
// one follows the end tangent, or the last chord when there is none.
void BezierSegment::measure()
{
    const int n = sampleCount;
    headings.assign(static_cast<size_t>(n), 0.0f);
    length = 0.0f;
    Vector3 previous = start;
    for (int k = 0; k < n; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(n - 1);
        Vector3 p = pointAt(t);
        length += p.distance(previous);
        previous = p;
        if (k < n - 1)
            headings[size_t(k)] = directionOf(pointAt(t + HEADING_STEP) - p);
    }
    if (endTangent == Vector3{}) {
        float last = static_cast<float>(n - 2) / static_cast<float>(n - 1);
        headings[size_t(n - 1)] = directionOf(end - pointAt(last));
    } else {
        headings[size_t(n - 1)] = directionOf(endTangent);
    }
}

Vector3 BezierSegment::pointAt(float t) const
{
    Vector3 p;
    p.bezier(start, startTangent, end, endTangent, t);
    return p;
}

float BezierSegment::headingAt(float t) const
{
    const int last = sampleCount - 1;
    float scaled = clampUnit(t) * static_cast<float>(last);
    int i = static_cast<int>(scaled);
    if (i >= last)
        return headings[size_t(last)];
    return lerpAngle(headings[size_t(i)], headings[size_t(i + 1)], scaled - static_cast<float>(i));
}

float BezierSegment::chordAngle() const { return directionOf(end - start); }

void BezierSegment::drawHeadingLine(const Vector3& point, float heading, uint32_t baseColour, uint32_t tipColour)
{
    Vector3 tip = point + Vector3{std::cos(heading), std::sin(heading), 0.0f} * HEADING_LINE_LENGTH;
    VertexBuffer line(2);
    line.vertexData[0] = debugVertex(point, baseColour);
    line.vertexData[1] = debugVertex(tip, tipColour);
    drawDebug(line, LINE_LIST);
}

void BezierSegment::render()
{
    qel->pQelGraphics->resetWorldTransform();
    VertexBuffer curve(DEBUG_POINTS);
    for (int i = 0; i < DEBUG_POINTS; ++i)
        curve.vertexData[size_t(i)] =
            debugVertex(pointAt(static_cast<float>(i) / static_cast<float>(DEBUG_POINTS - 1)), CURVE_COLOUR);
    drawDebug(curve, POINT_LIST);

    VertexBuffer tangents(4);
    tangents.vertexData[0] = debugVertex(start, TANGENT_BASE_COLOUR);
    tangents.vertexData[1] = debugVertex(start + startTangent, TANGENT_TIP_COLOUR);
    tangents.vertexData[2] = debugVertex(end, TANGENT_BASE_COLOUR);
    tangents.vertexData[3] = debugVertex(end + endTangent, TANGENT_TIP_COLOUR);
    drawDebug(tangents, LINE_LIST);

    auto t = static_cast<float>(std::fmod(qel->getTime() * MARKER_TURNS_PER_SECOND, 1.0));
    drawHeadingLine(pointAt(t), headingAt(t), TANGENT_BASE_COLOUR, TANGENT_TIP_COLOUR);
}
