/*
 * Eases a level toward a target on each tick. On each render it rebuilds three triangle strips of
 * a spiral from precomputed ring radii and draws them. The opaque black core goes first with
 * blending off, then two edges that fade to clear with blending on. The edges are left out on a
 * low detail level or when the graphics flag a broken alpha operation. Nothing is drawn or rebuilt
 * at level 0.
 */
#include "menus/RadialRingEffect.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "menus/Interpolation.h"
#include "platform/GraphicsDevice.h"
#include "render/QelGraphics.h"
#include <cmath>

namespace {
constexpr UColor BLACK = 0xFF000000u;
constexpr UColor CLEAR = 0x00000000u;
constexpr int TRIANGLE_STRIP = 4;
constexpr float PI = 3.14159265358979f;

// Moves value towards goal by at most step, stopping on it.
float approach(float value, float goal, float step)
{
    if (goal > value)
        return std::min(value + step, goal);
    if (goal < value)
        return std::max(value - step, goal);
    return value;
}

// Vertex 2i is the inner point and 2i+1 the outer point on one angle, so the strip zigzags between
// the two radii. Texture coordinates are zero.
void setPair(VertexBuffer& strip, int i, float innerRadius, UColor innerColor, float outerRadius, UColor outerColor,
             float c, float s)
{
    strip.vertexData[size_t(2 * i)] = {innerRadius * c, innerRadius * s, 0.0f, innerColor, 0.0f, 0.0f};
    strip.vertexData[size_t(2 * i + 1)] = {outerRadius * c, outerRadius * s, 0.0f, outerColor, 0.0f, 0.0f};
}
}

RadialRingEffect::RadialRingEffect()
{
    bSkipVisibility = true;
    float r = 1.0f;
    float s = 1.0f;
    // r starts at 1 and grows by s, which itself grows 0.4% per ring. This gives radii 2, 3.004,
    // 4.012 and so on.
    for (float& radius : ringRadius) {
        r = r + s;
        s = s * 1.004f;
        radius = r;
    }
}

RadialRingEffect::~RadialRingEffect() = default;

// dt is the largest step, and approach stops on the target without overshooting. With level 0.3,
// target 1 and dt 0.016, the level becomes 0.316.
void RadialRingEffect::tick(double time, double dt) { level = approach(level, target, static_cast<float>(dt)); }

// The band of ring i lies midway between ring i and the ring one turn further
// in; its thickness grows with the fourth power of the level, so at level 1
// neighbouring turns touch.
void RadialRingEffect::buildStrips()
{
    float squared = level * level;
    // n is the count of rings the spiral reaches: RINGS times level squared, truncated. At level
    // 0.5 that is 96, so taper runs from 1 at ring 40 to 0 at ring 96, and later rings have no
    // thickness.
    auto n = static_cast<float>(static_cast<int>(static_cast<float>(RINGS) * squared));
    float fourth = squared * squared;
    for (int i = 0; i < RINGS; ++i) {
        // Rings of the first turn have no ring one turn further in, so they measure their gap from
        // the centre.
        float p = i < RINGS_PER_TURN ? 0.0f : ringRadius[size_t(i - RINGS_PER_TURN)];
        float r = ringRadius[size_t(i)];
        float mid = (r + p) / 2.0f;
        float gap = r - p;
        float taper = remapClamped(1.0f, 0.0f, n - TAPER_RINGS, n, static_cast<float>(i));
        float thickness = taper * (gap * fourth);
        // 384 rings over 12π make six turns of 64 rings each. Ring i and ring i-64 therefore share
        // an angle, which puts the band between them.
        float theta = (static_cast<float>(i) / RINGS) * 12.0f * PI;
        float c = std::cos(theta);
        float s = std::sin(theta);
        float inner = mid - thickness / 2.0f;
        float outer = mid + thickness / 2.0f;
        // Each soft edge reaches a quarter of the thickness beyond the core (inner - 0.25t, outer
        // + 0.25t). A core 8 thick fades over 2 units on each side.
        float softInner = outer - 1.25f * thickness;
        float softOuter = inner + 1.25f * thickness;
        setPair(core, i, inner, BLACK, outer, BLACK, c, s);
        setPair(innerEdge, i, softInner, CLEAR, inner, BLACK, c, s);
        setPair(outerEdge, i, outer, BLACK, softOuter, CLEAR, c, s);
    }
    for (VertexBuffer* strip : {&core, &innerEdge, &outerEdge})
        strip->upload();
}

void RadialRingEffect::render()
{
    if (level == 0.0f)
        return;
    Renderable::render();
    buildStrips();
    QelGraphics& graphics = *qel->pQelGraphics;
    GraphicsDevice& device = *graphics.dxDevice;
    // The core is drawn without blending. Blending is switched back on before the early return, so
    // it is left enabled either way.
    device.setAlphaBlendEnable(false);
    core.draw(nullptr, true, TRIANGLE_STRIP, 0, -1);
    device.setAlphaBlendEnable(true);
    if (global->settings.detailLevel < 1 || graphics.bBrokenAlphaOp)
        return;
    innerEdge.draw(nullptr, true, TRIANGLE_STRIP, 0, -1);
    outerEdge.draw(nullptr, true, TRIANGLE_STRIP, 0, -1);
}
