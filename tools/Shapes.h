#pragma once
#include "Canvas.h"
#include <vector>

struct Point {
    float x = 0, y = 0;
};

// Signed-distance shapes for the data generator's pictures, in pen units
// (x right, y up). Combinations keep the distances good enough for the
// one-pixel anti-aliased edge the canvas draws.
class Shapes {
public:
    static Shape circle(float cx, float cy, float r);
    static Shape ellipse(float cx, float cy, float rx, float ry);
    static Shape box(float cx, float cy, float halfW, float halfH, float corner = 0);
    static Shape capsule(float ax, float ay, float bx, float by, float r);
    // A segment thick at a and thin at b.
    static Shape taperedCapsule(float ax, float ay, float ra, float bx, float by, float rb);
    static Shape polygon(std::vector<Point> points);
    static Shape ring(float cx, float cy, float r, float halfThickness);
    static Shape star(float cx, float cy, float outer, float inner, int points, float turn = 0);
    // Outline of a shape as a band of the given half width.
    static Shape band(const Shape& s, float halfWidth);

    static Shape unite(const Shape& a, const Shape& b);
    static Shape intersect(const Shape& a, const Shape& b);
    static Shape subtract(const Shape& a, const Shape& b);
    static Shape grow(const Shape& s, float amount);
    // The shape drawn rotated by angle (radians, counter-clockwise) about (cx, cy).
    static Shape rotate(const Shape& s, float angle, float cx = 0, float cy = 0);
    static Shape scale(const Shape& s, float sx, float sy);
    static Shape translate(const Shape& s, float dx, float dy);
};
