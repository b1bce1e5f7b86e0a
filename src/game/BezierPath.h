#pragma once
#include "engine/QelBase.h"
#include "engine/Vector3.h"

class BezierSegment;
class Packet;

// The angle a + (b - a) x f, taken the short way round; the result is not
// wrapped again, so it may lie a little outside 0..2 pi.
float lerpAngle(float a, float b, float f);

// A chain of cubic Bezier segments evaluated by distance along the chain (or by
// a fraction of its length), giving a point and a heading. Consecutive segments
// share their joining point and tangent. Three styles of evaluation: the curve,
// straight lines between the segment ends, or those lines with the curve's
// heading. Lives as a member of its holder, which serialises it with netCopy.
class BezierPath : public QelBase {
public:
    enum { STYLE_CURVE = 0, STYLE_LINEAR = 1, STYLE_MIXED = 2 };

    BezierPath();
    ~BezierPath() override;

    // Debug drawing: every segment, then a marker that slides along the path.
    void render() override;
    // Layout: closed (bit), totalLength (16-bit float), segment count (compact
    // signed int); then the first segment's start and startTangent, and every
    // segment's end and endTangent, each as x and y 16-bit floats. Reading
    // replaces the path and measures the segments again; the total length keeps
    // the value read. A count the data cannot hold fails the packet and leaves
    // the path empty.
    void netCopy(Packet* packet) override;

    // The first call only stores the point; each later one adds a segment to it.
    void addPoint(const Vector3& point, const Vector3& tangent);
    // Leads the path back to its first point; distances wrap from then on.
    void close();
    void reset();

    // The segment at a distance along the path and the parameter within it;
    // null for a path without segments.
    BezierSegment* findSegment(float distance, float* t) const;
    // Past the ends an open path gives its end points, unless the matching
    // extension flag continues it in a straight line along the end heading.
    Vector3 evaluate(float distance, float* heading = nullptr, bool bExtendEnd = false,
                     bool bExtendStart = false) const;
    Vector3 evaluateLinear(float distance, float* heading = nullptr, bool bExtendEnd = false,
                           bool bExtendStart = false) const;
    Vector3 evaluateMixed(float distance, float* heading = nullptr, bool bExtendEnd = false,
                          bool bExtendStart = false) const;
    // By style, without extensions.
    Vector3 evaluateStyle(float distance, float* heading = nullptr) const;

    Vector3 evaluateFraction(float f, float* heading = nullptr, bool bExtendEnd = false,
                             bool bExtendStart = false) const;
    Vector3 evaluateLinearFraction(float f, float* heading = nullptr, bool bExtendEnd = false,
                                   bool bExtendStart = false) const;
    Vector3 evaluateStyleFraction(float f, float* heading = nullptr) const;

    BezierSegment* firstSegment() const;
    BezierSegment* lastSegment() const;

    float totalLength = 0.0f;
    int style = STYLE_CURVE;
    QelBase segments;
    bool bClosed = false;
    bool bHavePending = false;
    Vector3 pendingPoint;
    Vector3 pendingTangent;

private:
    // How a style places the point and the heading on a segment, and how it
    // carries on straight past either end.
    struct Placement {
        bool bCurvePoint;
        bool bCurveHeading;
    };
    Vector3 place(const Placement& how, const char* function, float distance, float* heading, bool bExtendEnd,
                  bool bExtendStart) const;
    void appendSegment(BezierSegment* segment);
    void readSegments(Packet* packet);
};
