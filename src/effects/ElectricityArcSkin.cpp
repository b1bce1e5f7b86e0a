/*
 * Builds a strip of two vertices per knot. The constructor fixes the knot count and buffer size,
 * and setRefQuad copies texture, source rectangle and height and resets the knots. setLength then
 * lays out x, amplitude, sag and u, and each tick moves the vertices and uploads the buffer.
 * setLength reads the reference's u range and width, so it belongs after setRefQuad.
 */
#include "effects/ElectricityArcSkin.h"
#include "effects/EffectTools.h"
#include "engine/ErrorManager.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

ElectricityArcSkin::ElectricityArcSkin(int modeIn, int knotCount) : mode(modeIn)
{
    qelAssert(knotCount <= MAXKNOTS, "numKnots<=MAXKNOTS", "ElectricityArcSkin::ElectricityArcSkin");
    // The assertion reports counts above MAXKNOTS, and the clamp keeps knots[] and the buffer
    // within bounds; a count of 0 or less becomes 1.
    numKnots = std::clamp(knotCount, 1, MAXKNOTS);
    vertexBuffer.resize(2 * numKnots);
}

ElectricityArcSkin::~ElectricityArcSkin() = default;

float ElectricityArcSkin::along(int i) const
{
    // With a single knot the division would be by zero, so that knot sits at 0.
    return numKnots > 1 ? static_cast<float>(i) / static_cast<float>(numKnots - 1) : 0.0f;
}

void ElectricityArcSkin::setRefQuad(Quad* quad)
{
    refQuad = quad;
    pTexture = quad->pTexture;
    sizeToTexture();
    const PixelRect& r = quad->sourceRect;
    setSourceRect(r.left, r.top, r.bottom, r.right);
    height = quad->height;
}

void ElectricityArcSkin::sizeToTexture()
{
    if (!refQuad)
        return;
    for (int i = 0; i < numKnots; ++i) {
        for (int k = 0; k < 2; ++k)
            vertexBuffer.vertexData[size_t(2 * i + k)] = {-1.0f, -1.0f, 0.0f, 0xFFFFFFFF, -1.0f,
                                                          k == 0 ? refQuad->vTop : refQuad->vBottom};
        Knot& knot = knots[i];
        // Jitter knots get a random phase and a speed of 1 to 4 turns per second in either
        // direction. Wave knots get a phase matching their place, so one full wave spans the arc
        // and moves at 2 turns per second.
        if (mode == MODE_JITTER) {
            knot.phase = 2 * PI * EffectTools::r();
            knot.phaseSpeed = (2 * PI + 6 * PI * EffectTools::r()) * EffectTools::randomSign();
        } else if (mode == MODE_WAVE) {
            knot.phase = 2 * PI * along(i);
            knot.phaseSpeed = 4 * PI;
        }
    }
}

void ElectricityArcSkin::setLength(float lengthIn, float amplitudeFactor, float sag)
{
    // A negative length is treated as 0.
    float length = std::max(lengthIn, 0.0f);
    width = length;
    float u0 = refQuad ? refQuad->uLeft : uLeft;
    float u1 = refQuad ? refQuad->uRight : uRight;
    float refWidth = refQuad && refQuad->width != 0.0f ? refQuad->width : 1.0f;
    // uFar is the u at the far end, repeating the image once per reference width: u0 0, u1 1,
    // length 300 and width 100 give uFar 3.
    float uFar = u0 + (u1 - u0) * length / refWidth;
    for (int i = 0; i < numKnots; ++i) {
        Knot& knot = knots[i];
        float f = along(i);
        float s = std::sin(PI * f);
        // Amplitude follows sin(πf), zero at both ends. For example, length 360, 9 knots and
        // factor 1 let the middle knot swing by up to 40.
        knot.amplitude = length / static_cast<float>(numKnots) * s * amplitudeFactor;
        if (mode == MODE_JITTER)
            knot.amplitude *= 0.125f + 0.125f * EffectTools::r();
        else if (mode == MODE_STRAIGHT)
            knot.amplitude = 0.0f;
        // x runs from +length/2 at knot 0 down to -length/2, while u runs from uFar back to u0.
        knot.x = length / 2 - length * f;
        knot.baseY = s * (-length * 0.125f * sag);
        knot.u = uFar + (u0 - uFar) * f;
        for (int k = 0; k < 2; ++k) {
            vertexBuffer.vertexData[size_t(2 * i + k)].x = knot.x;
            vertexBuffer.vertexData[size_t(2 * i + k)].u = knot.u;
        }
    }
}

void ElectricityArcSkin::tick(double, double dt)
{
    float refHeight = refQuad ? refQuad->height : height;
    for (int i = 0; i < numKnots; ++i) {
        Knot& knot = knots[i];
        knot.phase += static_cast<float>(dt) * knot.phaseSpeed;
        float s = std::sin(PI * along(i));
        // profileMix 0 keeps the full half-height everywhere; 1 narrows the strip to nothing at
        // the ends along sin(πf).
        float halfWidth = (s * profileMix + (1.0f - profileMix)) * (refHeight * 0.5f * widthFactor);
        Vertex& upper = vertexBuffer.vertexData[size_t(2 * i)];
        Vertex& lower = vertexBuffer.vertexData[size_t(2 * i + 1)];
        // Only jitter moves x; the other modes keep the x that setLength wrote.
        if (mode == MODE_JITTER)
            upper.x = lower.x = std::cos(knot.phase) * knot.amplitude + knot.x;
        float y = std::sin(knot.phase) * knot.amplitude + knot.baseY;
        upper.y = y + halfWidth;
        lower.y = y - halfWidth;
        // textureShift scrolls the image along the arc without moving any knot.
        upper.u = lower.u = knot.u + textureShift;
    }
    vertexBuffer.upload();
}
