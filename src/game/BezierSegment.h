#pragma once
#include "engine/QelBase.h"
#include "engine/Vector3.h"
#include <cstdint>
#include <vector>

// One cubic piece of a BezierPath. Its control points are start,
// start + startTangent, end - endTangent and end. The arc length and a table of
// headings are measured once, when the segment is made, so that motion along it
// can run at a steady speed in space.
class BezierSegment : public QelBase {
public:
    BezierSegment(const Vector3& start, const Vector3& startTangent, const Vector3& end, const Vector3& endTangent);
    ~BezierSegment() override;

    // Debug drawing: the curve as points, both tangents and a sliding marker.
    void render() override;

    // The curve point; t is held to 0..1, a segment never extrapolates.
    Vector3 pointAt(float t) const;
    // The heading from the table, blended between its two nearest samples.
    float headingAt(float t) const;
    // The direction of the straight line from start to end.
    float chordAngle() const;

    // A debug line from a point, HEADING_LINE_LENGTH long along a heading,
    // shaded from baseColour at the point to tipColour at the tip.
    static void drawHeadingLine(const Vector3& point, float heading, uint32_t baseColour, uint32_t tipColour);

    static constexpr float HEADING_LINE_LENGTH = 64.0f;

    float length = 0.0f;
    Vector3 start;
    Vector3 startTangent;
    Vector3 end;
    Vector3 endTangent;
    int sampleCount = 8;
    std::vector<float> headings;

private:
    void measure();
};
