#pragma once
#include "engine/Vector3.h"
#include "waves/Wave.h"

// Campaign waves 14 and 88: three concentric rings of enemies (32, 24 and 8)
// circle the field on closed tracks and change shape every 4 s, from an
// ellipse to a five-pointed star, to a soft-cornered rectangle, back to the
// star and again to the ellipse. Variant 1 is played on a field 1.5 times
// larger with gunners and barriers. The title marks the middle as a safe zone.
class WaveSurroundMorph : public Wave {
public:
    static constexpr int RINGS = 3;
    static constexpr int SHAPES = 3;
    static constexpr int STAR_POINTS = 10;
    static constexpr float ZOOMED = 1.5f;
    // Each shape holds for 4 s and the next blends in over those 4 s.
    static constexpr float SHAPE_SECONDS = 4.0f;
    enum Shape { RECTANGLE = 0, ELLIPSE = 1, STAR = 2 };

    struct Ring {
        int enemies;
        float size;       // of the rectangle and the ellipse, in half extents
        float starRadius; // in half heights
        float starInner;  // the inner points' share of the star's radius
        float rate;       // laps per second
    };
    static constexpr Ring RING_TABLE[RINGS] = {
        {32, 0.95f, 1.2f, 0.6f, 0.15f},
        {24, 0.8f, 0.9f, 0.5f, 0.05f},
        {8, 0.6f, 0.6f, 0.5f, 0.05f},
    };

    struct TrackPoint {
        Vector3 point;
        Vector3 tangent;
    };

    WaveSurroundMorph();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // The base title, the zoom of variant 1, then the safe-zone sign.
    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    static int pointCount(Shape shape) { return shape == STAR ? STAR_POINTS : 4; }
    // Point n of the ring's shape on a field of those half extents at zoom s.
    static TrackPoint shapePoint(Shape shape, const Ring& ring, int n, float hw, float hh, float s);
};
