#pragma once
#include "render/Quad.h"

// A horizontal part of a reference quad, for bars that fill up.
class ClipQuad : public Quad {
public:
    ClipQuad();

    // Takes the reference's image; the hot spot goes to the right edge's middle.
    void setReference(Quad* q);
    // leftInset pixels in from the reference's left edge to rightInset in from
    // its right edge; insets beyond the width stop at the opposite edge.
    void setSpan(float leftInset, float rightInset);

    Quad* reference = nullptr;
};
