#pragma once
#include "render/Quad.h"

// A strip whose thickness changes evenly along its length: beams.
class TaperQuad : public Quad {
public:
    explicit TaperQuad(int segments);

    void copyImage(Quad* q);
    // startWidth is the thickness at the left end, endWidth at the right end.
    void setShape(float length, float startWidth, float endWidth);

    int segments = 2;
};
