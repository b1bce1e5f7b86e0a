/*
 * Rasterises signed-distance shapes, additive glows and coverage masks into a float RGBA buffer
 * with straight alpha, then packs it as 8-bit ARGB. Every drawing call maps pixel centres into the
 * pen frame set by setOrigin, with y flipped so it grows upward, and visits only pixels inside
 * both its bound box and the clip. fill and stamp composite through blend, glow adds light and
 * paintAll overwrites. toArgb runs last and may spread colour into transparent neighbours through
 * bleedEdges.
 */
#include "Canvas.h"
#include <algorithm>
#include <cmath>

// Each byte of the 24-bit value becomes one channel: 0x336699 gives r 0.2, g 0.4, b 0.6.
Rgba rgb(uint32_t rrggbb, float alpha)
{
    return {((rrggbb >> 16) & 255) / 255.0f, ((rrggbb >> 8) & 255) / 255.0f, (rrggbb & 255) / 255.0f, alpha};
}

Rgba mix(const Rgba& a, const Rgba& b, float t)
{
    // t is clamped, so a ramp such as v * 1.5 that overshoots simply yields b from then on.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba shade(const Rgba& c, float factor)
{
    // Alpha is kept. Up to 1 the channels scale down, so factor 0.5 halves them.
    if (factor <= 1.0f)
        return {c.r * factor, c.g * factor, c.b * factor, c.a};
    // Above 1, the excess moves each channel toward white and stops at factor 2: factor 1.5 takes
    // r 0.2 to 0.6.
    float t = std::min(factor - 1.0f, 1.0f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Rgba withAlpha(const Rgba& c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Canvas::Canvas(int width, int height) : w(width), h(height), pixels(static_cast<size_t>(width) * height)
{
    // The clip fields start at 0, which would clip everything away, so the clip is opened to the
    // whole picture. Pixels start as zeroed Rgba, which is fully transparent.
    clearClip();
}

void Canvas::setOrigin(float ox, float oy)
{
    originX = ox;
    originY = oy;
}

void Canvas::setClip(int left, int top, int right, int bottom)
{
    // Clamping to the picture keeps at() inside the buffer. An empty or inverted rectangle leaves
    // the drawing loops with nothing to visit.
    clipLeft = std::max(0, left);
    clipTop = std::max(0, top);
    clipRight = std::min(w, right);
    clipBottom = std::min(h, bottom);
}

void Canvas::clearClip() { setClip(0, 0, w, h); }

void Canvas::blend(int x, int y, const Rgba& c, float coverage)
{
    // Straight-alpha "over": the source weight is its alpha times edge coverage. Half-covered
    // white over opaque black gives outA 1 and r 0.5. Over a transparent pixel it gives outA 0.5
    // with r 1, because the old colour has weight 0.
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f)
        return;
    Rgba& d = at(x, y);
    float outA = a + d.a * (1 - a);
    if (outA <= 0.0f) {
        d = {};
        return;
    }
    d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
}

void Canvas::fill(const Shape& shape, const Paint& paint, float boundLeft, float boundBottom, float boundRight,
                  float boundTop)
{
    // Pen y runs up, so the top bound maps to the smaller pixel row. The extra pixel on each side
    // leaves room for the anti-aliased fringe.
    int x0 = std::max(clipLeft, static_cast<int>(std::floor(originX + boundLeft - 1)));
    int x1 = std::min(clipRight, static_cast<int>(std::ceil(originX + boundRight + 1)));
    int y0 = std::max(clipTop, static_cast<int>(std::floor(originY - boundTop - 1)));
    int y1 = std::min(clipBottom, static_cast<int>(std::ceil(originY - boundBottom + 1)));
    for (int py = y0; py < y1; ++py) {
        float ly = originY - (py + 0.5f);
        for (int px = x0; px < x1; ++px) {
            float lx = px + 0.5f - originX;
            float d = shape(lx, ly);
            // A one-pixel linear ramp across the edge: d of -0.5 or less is fully covered, d 0 is
            // half covered, and d of 0.5 or more is untouched.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0.0f)
                blend(px, py, paint(lx, ly), coverage);
        }
    }
}

void Canvas::fill(const Shape& shape, const Rgba& colour, float bound)
{
    fill(shape, [colour](float, float) { return colour; }, -bound, -bound, bound, bound);
}

void Canvas::fill(const Shape& shape, const Paint& paint, float bound)
{
    fill(shape, paint, -bound, -bound, bound, bound);
}

void Canvas::fillOutlined(const Shape& shape, const Paint& paint, const Rgba& outline, float width, float bound)
{
    // The whole shape is first laid down in the outline colour. The shape shrunk by width is then
    // painted over it, so only a band of that width keeps the outline colour, and it also shows
    // through where paint is translucent.
    fill(shape, [outline](float, float) { return outline; }, -bound, -bound, bound, bound);
    fill([&shape, width](float x, float y) { return shape(x, y) + width; }, paint, -bound, -bound, bound, bound);
}

void Canvas::glow(float cx, float cy, float radius, const Rgba& colour, float bound)
{
    int x0 = std::max(clipLeft, static_cast<int>(std::floor(originX + cx - bound)));
    int x1 = std::min(clipRight, static_cast<int>(std::ceil(originX + cx + bound)));
    int y0 = std::max(clipTop, static_cast<int>(std::floor(originY - cy - bound)));
    int y1 = std::min(clipBottom, static_cast<int>(std::ceil(originY - cy + bound)));
    for (int py = y0; py < y1; ++py) {
        float ly = originY - (py + 0.5f) - cy;
        for (int px = x0; px < x1; ++px) {
            float lx = px + 0.5f - originX - cx;
            // Gaussian falloff: at distance radius the weight is about 0.37 of colour.a, and at
            // twice radius about 0.018. Faint tails below 1/512 leave the pixel untouched.
            float k = std::exp(-(lx * lx + ly * ly) / (radius * radius)) * colour.a;
            if (k < 1.0f / 512)
                continue;
            Rgba& d = at(px, py);
            // Light adds to what is there and makes it more opaque.
            float outA = std::min(1.0f, d.a + k);
            // The old colour, weighted by its alpha, plus the added light, divided by the new
            // alpha. On an opaque pixel outA is 1, so this is plain addition clamped at 1.
            d.r = std::min(1.0f, (d.r * d.a + colour.r * k) / std::max(outA, 1e-6f));
            d.g = std::min(1.0f, (d.g * d.a + colour.g * k) / std::max(outA, 1e-6f));
            d.b = std::min(1.0f, (d.b * d.a + colour.b * k) / std::max(outA, 1e-6f));
            d.a = outA;
        }
    }
}

void Canvas::stamp(const std::vector<uint8_t>& coverage, int maskW, int maskH, float left, float top,
                   const Rgba& colour)
{
    // The mask is not resampled: its corner is rounded to the nearest pixel and each byte lands on
    // one pixel, with row j going downward. coverage must hold maskW * maskH bytes.
    int x0 = static_cast<int>(std::lround(originX + left)), y0 = static_cast<int>(std::lround(originY - top));
    for (int j = 0; j < maskH; ++j) {
        int py = y0 + j;
        if (py < clipTop || py >= clipBottom)
            continue;
        for (int i = 0; i < maskW; ++i) {
            int px = x0 + i;
            if (px < clipLeft || px >= clipRight)
                continue;
            uint8_t a = coverage[static_cast<size_t>(j) * maskW + i];
            if (a)
                blend(px, py, colour, a / 255.0f);
        }
    }
}

void Canvas::paintAll(const Paint& paint)
{
    // Overwrites rather than blends, so earlier drawing inside the clip is lost.
    for (int py = clipTop; py < clipBottom; ++py)
        for (int px = clipLeft; px < clipRight; ++px)
            at(px, py) = paint(px + 0.5f - originX, originY - (py + 0.5f));
}

std::vector<uint32_t> Canvas::toArgb(bool bleed) const
{
    std::vector<uint32_t> out(pixels.size());
    // Channels are clamped and rounded, so 0.5 packs as 128.
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Rgba& p = pixels[i];
        uint32_t a = byte(p.a);
        // A fully transparent pixel keeps whatever colour was painted into it.
        out[i] = (a << 24) | (byte(p.r) << 16) | (byte(p.g) << 8) | byte(p.b);
    }
    if (bleed)
        bleedEdges(out);
    return out;
}

void Canvas::bleedEdges(std::vector<uint32_t>& argb) const
{
    // Each pass reads argb and writes next, so colour spreads one pixel per pass and two passes
    // reach two pixels out.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<uint32_t> next = argb;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                size_t i = static_cast<size_t>(y) * w + x;
                // Only pixels whose whole word is zero are filled. A transparent pixel that
                // already carries colour keeps it and can itself feed its neighbours.
                if (argb[i] != 0)
                    continue;
                static const int DX[4] = {-1, 1, 0, 0};
                static const int DY[4] = {0, 0, -1, 1};
                // Neighbours are tried left, right, up, then down. The first with any colour wins,
                // and its alpha byte is dropped so the filled pixel stays transparent.
                for (int k = 0; k < 4; ++k) {
                    int nx = x + DX[k], ny = y + DY[k];
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    uint32_t n = argb[static_cast<size_t>(ny) * w + nx];
                    if ((n & 0x00FFFFFF) != 0) {
                        next[i] = n & 0x00FFFFFF;
                        break;
                    }
                }
            }
        }
        argb.swap(next);
    }
}
