#pragma once
#include "render/Quad.h"

class BezierPath;

// A textured strip laid along a curve between two distances, with a width
// profile that can bulge in the middle and fade in at the start. Pair i of the
// strip is vertices 2i (left edge) and 2i + 1 (right edge); positions are
// relative to the strip's first point, so the owner places and turns it. The
// owner rebuilds it whenever the curve changes.
class PathRibbon : public Quad {
public:
    explicit PathRibbon(int segments);
    ~PathRibbon() override;
    // The strip's far end, so that the owner's bounds cover the strip.
    Vector3 getHalfSize() override;

    void setPath(BezierPath* path);
    void setRefQuad(Quad* quad);
    // Samples from distance from to distance to, each clamped to [min, max].
    void build(float from, float to, float min, float max);

    bool bTile = false;
    float widthFactor = 1.0f;
    float taper = 0.0f;
    float centreFraction = 0.5f;
    float uScroll = 0.0f;
    float fadeLength = 0.0f;
    // Samples past the curve's end carry on straight along its last heading.
    bool bExtendEnd = false;
    BezierPath* path = nullptr;
    Quad* refQuad = nullptr;
    int segments = 2;
};
