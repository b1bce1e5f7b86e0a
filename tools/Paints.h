#pragma once
#include "Canvas.h"

// Colour functions for filling shapes: flat colours, gradients and simple
// lighting, in pen units (x right, y up).
class Paints {
public:
    static Paint solid(const Rgba& c);
    static Paint linear(float x0, float y0, const Rgba& c0, float x1, float y1, const Rgba& c1);
    static Paint radial(float cx, float cy, float r, const Rgba& inner, const Rgba& outer);
    // A ball lit from the upper left: base colour, darker rim, white highlight.
    static Paint sphere(float cx, float cy, float r, const Rgba& base, float highlight = 0.6f);
    // A vertical cylinder shading across x (metal parts, barrels).
    static Paint cylinder(float cx, float halfW, const Rgba& base);
    // Value-noise texture between two colours.
    static Paint noisy(const Rgba& a, const Rgba& b, float scale, unsigned seed, int octaves = 3);
    // Multiplies another paint's colour by a lighting factor from a shape's
    // edge: light on the upper-left rim, shadow on the lower right.
    static Paint bevel(const Shape& s, const Paint& inner, float width, float strength = 0.35f);
};
