#pragma once
#include "render/Quad.h"

// An image wrapped round an annulus, its top edge on the inner circle. The
// last vertex pair repeats the first and closes the ring.
class RingQuad : public Quad {
public:
    explicit RingQuad(int segments);

    // uSpan is how many times the image goes round (the texture must repeat).
    void setImage(Quad* q, float uSpan);
    void setRadii(float inner, float outer);

    int segments = 1;
};
