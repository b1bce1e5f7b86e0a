#pragma once
#include "render/Quad.h"

// A quad's image mapped onto a disc of 64 rim segments drawn as one triangle
// fan: vertex 0 the centre, 1 to 64 the rim, 65 closing it. The rim moves (a
// rippling wobble, or a petal) while each vertex keeps its point of the image.
class AnimatedQuad : public Quad {
public:
    static constexpr int SEGMENTS = 64;
    static constexpr int VERTICES = SEGMENTS + 2;

    AnimatedQuad();
    ~AnimatedQuad() override;
    void draw(Renderable* owner) override;

    // Takes the source's texture and rectangle and maps them onto the disc; the
    // rim starts collapsed onto the centre, so nothing shows before the first
    // wobble.
    void setImage(const Quad& source);
    // A five-lobed and a sixteen-lobed ripple travelling along the rim with the
    // phase; the radius stays between 0.625 and 1.375 of the image's half size.
    void wobble(float phase);
    // A petal a quarter turn wide pointing along angle, length long.
    void setPetal(float angle, float length);

    int segments = SEGMENTS;

private:
    // The rim vertex k (1 to 64) at its angle, its radius scaled by factor.
    void placeRimVertex(int k, float angle, float factor);
    float rimAngle(int k) const;

    int halfWidth = 0;
    int halfHeight = 0;
};
