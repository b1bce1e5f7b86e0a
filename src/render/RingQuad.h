#pragma once
#include "render/Quad.h"
#include <vector>

// An image wrapped round an annulus, its top edge on the inner circle. The
// last vertex pair repeats the first and closes the ring.
class RingQuad : public Quad {
public:
    explicit RingQuad(int segments);

    // uSpan is how many times the image goes round. An image as wide as its
    // texture repeats by the texture's wrapping; one that is a part of its
    // texture gets a vertex pair at each place where it starts again.
    void setImage(Quad* q, float uSpan);
    void setRadii(float inner, float outer);

    int segments = 1;

private:
    // A vertex pair's direction from the centre and its u.
    struct Spoke {
        float x = 1.0f;
        float y = 0.0f;
        float u = 0.0f;
    };
    void addSpoke(float turn, float u);
    void addSegmentSpokes(float uSpan);
    void addSeamedSpokes(float uSpan);
    // u of the place across the image (0 its left edge, 1 its right edge).
    float imageU(float across) const;

    std::vector<Spoke> spokes;
};
