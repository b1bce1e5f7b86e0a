/*
 * Builds Paint closures that map a pen-space point to a colour; each captures its parameters by
 * copy. Most compute a blend or lighting factor and pass it to mix or shade. bevel wraps both a
 * Shape and another Paint and evaluates them point by point.
 */
#include "Paints.h"
#include "Noise.h"
#include <algorithm>
#include <cmath>

Paint Paints::solid(const Rgba& c)
{
    return [c](float, float) { return c; };
}

Paint Paints::linear(float x0, float y0, const Rgba& c0, float x1, float y1, const Rgba& c1)
{
    // t is the point's projection onto the segment, 0 at (x0, y0) and 1 at (x1, y1); the floor on
    // l2 keeps coincident endpoints from dividing by zero.
    float dx = x1 - x0, dy = y1 - y0, l2 = std::max(dx * dx + dy * dy, 1e-6f);
    return [=](float x, float y) { return mix(c0, c1, ((x - x0) * dx + (y - y0) * dy) / l2); };
}

Paint Paints::radial(float cx, float cy, float r, const Rgba& inner, const Rgba& outer)
{
    return [=](float x, float y) { return mix(inner, outer, std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r); };
}

Paint Paints::sphere(float cx, float cy, float r, const Rgba& base, float highlight)
{
    return [=](float x, float y) {
        float nx = (x - cx) / r, ny = (y - cy) / r;
        // Clamping puts points outside the disc on the rim, where nz is 0.
        float d2 = std::min(nx * nx + ny * ny, 1.0f);
        float nz = std::sqrt(1.0f - d2);
        // Light from the upper left, towards the viewer.
        float lx = -0.45f, ly = 0.55f, lz = 0.70f;
        // The light vector is close to unit length, so a normal facing it gives diffuse near 1 and
        // a brightness of about 1.1.
        float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
        Rgba c = shade(base, 0.35f + 0.75f * diffuse);
        float spec = std::pow(std::max(0.0f, diffuse), 24.0f) * highlight;
        return mix(c, Rgba{1, 1, 1, base.a}, spec);
    };
}

Paint Paints::cylinder(float cx, float halfW, const Rgba& base)
{
    return [=](float x, float) {
        float t = std::clamp((x - cx) / halfW, -1.0f, 1.0f);
        // Brightest at t = -0.35, left of centre, where light reaches 1.15.
        float light = 0.55f + 0.6f * std::cos((t + 0.35f) * 1.4f);
        return shade(base, light);
    };
}

Paint Paints::noisy(const Rgba& a, const Rgba& b, float scale, unsigned seed, int octaves)
{
    return [=](float x, float y) { return mix(a, b, Noise::fbm(x / scale, y / scale, seed, octaves)); };
}

Paint Paints::bevel(const Shape& s, const Paint& inner, float width, float strength)
{
    return [=](float x, float y) {
        Rgba c = inner(x, y);
        float d = s(x, y);
        if (-d > width)
            return c;
        // Central differences one pen unit wide. The (-gx + gy) term below is largest where the
        // outward normal points left and up.
        float gx = s(x + 0.5f, y) - s(x - 0.5f, y), gy = s(x, y + 0.5f) - s(x, y - 0.5f);
        float gl = std::sqrt(gx * gx + gy * gy);
        if (gl < 1e-6f)
            return c;
        // The outward normal facing up-left catches the light.
        float facing = (-gx * 0.7f + gy * 0.7f) / gl;
        // Example: width 4 and d = -1 give edge 0.75, so a fully lit rim with strength 0.35 is
        // brightened by about 26%; points outside the shape get edge 1.
        float edge = 1.0f - std::max(0.0f, -d) / width;
        return shade(c, 1.0f + facing * strength * edge);
    };
}
