/*
 * Small drawing helpers that the boss and enemy painters share, built on Canvas. Each helper
 * builds a Shape and a Paint and hands them to Canvas fill, fillOutlined or paintAll. A Shape is a
 * distance-style function of (x, y) that is negative inside, as the lambdas here return distance
 * minus radius. A Paint returns the colour at a point. The float passed last to fill and
 * fillOutlined is the extent of the region the canvas evaluates, so it must cover the whole shape.
 */
#include "ArtKit.h"
#include "FreeTypeFace.h"
#include "MaskShape.h"
#include "Noise.h"
#include <algorithm>
#include <cmath>

const Rgba ArtKit::VIOLET = rgb(0x8040C0);
const Rgba ArtKit::VIOLET_DARK = rgb(0x301848);
const Rgba ArtKit::VIOLET_LIGHT = rgb(0xBF80FF);
const Rgba ArtKit::STEEL = rgb(0x8A97A8);
const Rgba ArtKit::STEEL_DARK = rgb(0x3A4452);
const Rgba ArtKit::GOLD = rgb(0xF0C040);
const Rgba ArtKit::INK = rgb(0x101018);
const Rgba ArtKit::WHITE = rgb(0xFFFFFF);

void ArtKit::solid(Canvas& c, const Shape& s, const Paint& paint, float bound, float outline, const Rgba& outlineColour)
{
    // The bevel width is 15% of the bound, but never less than 2. A bound of 40 gives a bevel of
    // 6, and a bound of 10 gives 2.
    Paint lit = Paints::bevel(s, paint, std::max(2.0f, bound * 0.15f));
    // With an outline of zero or less, the shape is filled without a rim.
    if (outline > 0)
        c.fillOutlined(s, lit, outlineColour, outline, bound);
    else
        c.fill(s, lit, bound);
}

void ArtKit::softGlow(Canvas& c, float x, float y, float radius, const Rgba& colour, float strength)
{
    // The disc used as the shape is twice the glow radius, and the box is plus or minus 2r about
    // (x, y). This keeps the fading tail from being cut at the radius itself.
    c.fill([x, y, radius](float px, float py) { return std::hypot(px - x, py - y) - radius * 2.0f; },
           [=](float px, float py) {
               // Here d is the distance measured in radii. Alpha is a * strength * exp(-2d²),
               // about 0.135 of full at d = 1 and about 0.0003 at the disc edge, d = 2.
               float d = std::hypot(px - x, py - y) / radius;
               return withAlpha(colour, colour.a * strength * std::exp(-d * d * 2.0f));
           },
           -radius * 2 + x, -radius * 2 + y, radius * 2 + x, radius * 2 + y);
}

void ArtKit::eye(Canvas& c, float x, float y, float r, float lookX, float lookY, const Rgba& iris)
{
    c.fillOutlined(Shapes::circle(x, y, r), Paints::radial(x - r * 0.3f, y + r * 0.3f, r * 1.4f, WHITE, rgb(0xC8C8D8)),
                   INK, std::max(1.0f, r * 0.15f), r + 2 + std::fabs(x) + std::fabs(y));
    // The pupil moves at most 0.45 r towards the look direction, so lookX = 1 puts it 0.45 r to
    // the right of the eye centre.
    float px = x + lookX * r * 0.45f, py = y + lookY * r * 0.45f;
    float pr = r * 0.55f;
    c.fill(Shapes::circle(px, py, pr), Paints::radial(px, py, pr, shade(iris, 0.5f), iris),
           r + 2 + std::fabs(x) + std::fabs(y));
    c.fill(Shapes::circle(px, py, pr * 0.5f), INK, r + 2 + std::fabs(x) + std::fabs(y));
    // The highlight sits up and to the left of the pupil centre, with a radius of at least 0.6 px,
    // so tiny eyes still show it.
    c.fill(Shapes::circle(px - pr * 0.35f, py + pr * 0.35f, std::max(0.6f, pr * 0.25f)), WHITE,
           r + 2 + std::fabs(x) + std::fabs(y));
}

void ArtKit::beamStrip(Canvas& c, int width, int height, const Rgba& edge, const Rgba& core, float coreWidth)
{
    float half = height * 0.5f;
    c.paintAll([=](float, float y) {
        // The glow falls off quadratically from the centre line, reaching 0 at the top and bottom
        // of the frame.
        float t = std::fabs(y) / half;   // 0 centre, 1 edge
        float glow = std::max(0.0f, 1.0f - t);
        glow = glow * glow;
        // The core weight is 1 on the centre line and 0 beyond coreWidth / 2. With coreWidth 4, a
        // point at y = 1 gets 0.5 core colour.
        float inner = std::clamp(1.0f - std::fabs(y) / (coreWidth * 0.5f), 0.0f, 1.0f);
        Rgba col = mix(edge, core, inner);
        // Glow, weighted by the edge colour's alpha, is added to the core weight and clamped to 1.
        // The core is therefore opaque even when the edge colour is faint.
        return withAlpha(col, std::clamp(glow * edge.a + inner, 0.0f, 1.0f));
    });
    (void)width;
}

void ArtKit::streak(Canvas& c, int width, int height, const Rgba& colour, float thickness)
{
    float hw = width * 0.5f, hh = height * 0.5f;
    // The capsule runs from a 0.3 px tail on the left to a head of radius thickness on the right.
    // Both ends are inset by thickness, so the rounded head stays inside the frame.
    c.fill(Shapes::taperedCapsule(-hw + thickness, 0, 0.3f, hw - thickness, 0, thickness),
           [=](float x, float y) {
               // along runs from 0 at the left frame edge to 1 at the right. It scales both the
               // whitening near the centre line and the alpha, which goes from 15% to 100% of the
               // colour's alpha.
               float along = (x + hw) / (2 * hw);
               float across = std::fabs(y) / std::max(thickness, 0.5f);
               Rgba col = mix(colour, WHITE, std::max(0.0f, 1.0f - across * 1.5f) * along);
               return withAlpha(col, colour.a * (0.15f + 0.85f * along));
           },
           -hw, -hh, hw, hh);
}

void ArtKit::flare(Canvas& c, float radius, const Rgba& colour, float core)
{
    c.fill(Shapes::circle(0, 0, radius), [=](float x, float y) {
        float d = std::hypot(x, y) / radius;
        // Alpha is (1 - d)^2.2, boosted by 1.4 and capped at 1, so the middle is fully opaque.
        float a = std::pow(std::max(0.0f, 1.0f - d), 2.2f);
        // The mix is pure white out to d = core / 2 and full colour from d = 1.5 core. With core
        // 0.25, that means white up to d 0.125 and colour from d 0.375.
        Rgba col = mix(WHITE, colour, std::clamp((d - core * 0.5f) / core, 0.0f, 1.0f));
        return withAlpha(col, std::min(1.0f, a * 1.4f));
    }, radius + 1);
}

void ArtKit::rock(Canvas& c, float radius, unsigned seed, const Rgba& base, float roughness)
{
    auto shape = [=](float x, float y) {
        float a = std::atan2(y, x);
        // The noise is sampled on a circle of radius 1.5 about (4, 4) by angle. The angles -π and
        // π meet at the same point, so the rim has no seam.
        float n = Noise::fbm(std::cos(a) * 1.5f + 4, std::sin(a) * 1.5f + 4, seed, 3);
        // n scales the rim radius. With roughness 0.25, n = 0.5 gives exactly radius and n = 0
        // gives 0.75 radius.
        float r = radius * (1.0f - roughness + roughness * 2.0f * n);
        return std::hypot(x, y) - r;
    };
    Paint surface = [=](float x, float y) {
        float n = Noise::fbm(x / 6 + 10, y / 6 + 10, seed + 7, 3);
        Rgba col = shade(base, 0.75f + 0.5f * n);
        // Craters: darker spots.
        float cr = Noise::value(x / 9 + 3, y / 9 + 3, seed + 13);
        // Wherever the value noise exceeds 0.78, the surface is darkened to 70%, which makes
        // scattered crater spots.
        if (cr > 0.78f)
            col = shade(col, 0.7f);
        return col;
    };
    Paint lit = [=](float x, float y) {
        // The light rises towards -x and +y, so it is brightest at the upper left with y pointing
        // up. It is clamped to 0.45..1.35.
        float light = std::clamp(0.9f + (-x + y) / (radius * 2.2f), 0.45f, 1.35f);
        return shade(surface(x, y), light);
    };
    // The bound of radius * 1.3 + 2 leaves room for rim bulges beyond the nominal radius plus the
    // 1.5 px outline.
    c.fillOutlined(shape, lit, shade(base, 0.25f), 1.5f, radius * 1.3f + 2);
}

Shape ArtKit::lettering(const char* fontFile, const std::string& text, int pixelSize, float cx, float cy,
                        float* halfWidth)
{
    // The font face is loaded again on every call, at the requested pixel size.
    FreeTypeFace face(FreeTypeFace::fontPath(fontFile), pixelSize);
    FreeTypeFace::Glyph line = face.renderText(text);
    // halfWidth is optional. When it is given, it receives half the rendered line width, so
    // callers can place things beside the text.
    if (halfWidth)
        *halfWidth = line.width * 0.5f;
    return MaskShape::make(line.coverage, line.width, line.height, cx, cy, 1.0f);
}

void ArtKit::cracks(Canvas& c, int stage, float radius, unsigned seed, const Rgba& colour)
{
    const float PI = 3.14159265f;
    Noise rnd(seed);
    // Stage 0 draws nothing. Each stage adds three cracks, each a chain of four capsule segments
    // starting between 0.1 and 0.6 radius from the centre.
    for (int i = 0; i < stage * 3; ++i) {
        float a = rnd.range(0, 2 * PI), r0 = rnd.range(0.1f, 0.6f) * radius;
        float x = std::cos(a) * r0, y = std::sin(a) * r0;
        for (int step = 0; step < 4; ++step) {
            // Each segment turns by up to ±0.9 rad from the crack's starting angle and is 12–25%
            // of the radius long.
            float na = a + rnd.range(-0.9f, 0.9f), len = radius * rnd.range(0.12f, 0.25f);
            float nx = x + std::cos(na) * len, ny = y + std::sin(na) * len;
            c.fill(Shapes::capsule(x, y, nx, ny, 0.7f), colour, radius * 2 + 4);
            x = nx;
            y = ny;
        }
    }
}

Rgba ArtKit::hue(float hue, float sat, float val)
{
    // This is the usual HSV-to-RGB sector formula. h is in 0..6, and f is the position within the
    // sector. Hue 0.5 gives h = 3, f = 0, case 3: (p, val, val).
    float h = std::fmod(hue, 1.0f) * 6, f = h - std::floor(h);
    float p = val * (1 - sat), q = val * (1 - sat * f), t = val * (1 - sat * (1 - f));
    switch (static_cast<int>(h) % 6) {
    case 0: return {val, t, p, 1};
    case 1: return {q, val, p, 1};
    case 2: return {p, val, t, 1};
    case 3: return {p, q, val, 1};
    case 4: return {t, p, val, 1};
    default: return {val, p, q, 1};
    }
}
