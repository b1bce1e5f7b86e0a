#pragma once
#include "render/Quad.h"

// An image drawn along a wobbling arc: a strip of knots from +length/2 down to
// -length/2, two vertices per knot (upper edge first). Mode 0 jitters (every
// knot circles at its own random speed), mode 1 is a sine wave travelling
// along the arc, mode 2 a straight strip. The arc sags by length/8 x sag in the
// middle; the image repeats along it once per width of the reference.
class ElectricityArcSkin : public Quad {
public:
    static constexpr int MAXKNOTS = 32;
    enum { MODE_JITTER = 0, MODE_WAVE = 1, MODE_STRAIGHT = 2 };

    struct Knot {
        float baseY = 0.0f;
        float x = 0.0f;
        float u = 0.0f;
        float amplitude = 0.0f;
        float phase = 0.0f;
        float phaseSpeed = 0.0f;
    };

    ElectricityArcSkin(int mode, int numKnots);
    ~ElectricityArcSkin() override;
    void tick(double time, double dt) override;
    // Resets the knots to the reference image.
    void sizeToTexture() override;

    void setRefQuad(Quad* quad);
    void setLength(float length, float amplitudeFactor, float sag);

    float profileMix = 0.0f;
    float widthFactor = 1.0f;
    float textureShift = 0.0f;
    int mode = MODE_JITTER;
    Quad* refQuad = nullptr;
    int numKnots = 0;
    Knot knots[MAXKNOTS];

private:
    // The knot's place along the arc, 0 at the +length/2 end.
    float along(int i) const;
};
