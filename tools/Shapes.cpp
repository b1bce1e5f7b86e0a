/*
 * Builds signed-distance shapes as closures that return, for a point, a negative value inside,
 * zero on the edge and a positive distance outside. Primitives capture their parameters by value,
 * while combinators and transforms capture copies of the Shapes they wrap, so a composed shape
 * evaluates its whole tree on each call. Transforms map the sample point into the wrapped shape's
 * space instead of moving any geometry.
 */
#include "Shapes.h"
#include <algorithm>
#include <cmath>

namespace {
float len(float x, float y) { return std::sqrt(x * x + y * y); }
}

Shape Shapes::circle(float cx, float cy, float r)
{
    return [=](float x, float y) { return len(x - cx, y - cy) - r; };
}

Shape Shapes::ellipse(float cx, float cy, float rx, float ry)
{
    // Distance estimate: the normalised radius scaled by the gradient length.
    return [=](float x, float y) {
        // k is the point's radius in units of the ellipse, 1 on its edge; g/k is the length of k's
        // gradient, so (k - 1) * k / g divides the level offset by that slope. For rx = ry = 2 and
        // the point (4, 0): px = 2, k = 2, g = 1, giving 2, the true distance.
        float px = (x - cx) / rx, py = (y - cy) / ry;
        float k = len(px, py);
        // At the centre the gradient vanishes, so the depth is taken as the smaller radius.
        if (k < 1e-6f)
            return -std::min(rx, ry);
        float g = len(px / rx, py / ry);
        return (k - 1.0f) * k / std::max(g, 1e-6f);
    };
}

Shape Shapes::box(float cx, float cy, float halfW, float halfH, float corner)
{
    return [=](float x, float y) {
        // The box is shrunk by corner and the result grown back by corner, which rounds its
        // corners. For halfW 3, halfH 2, corner 1 and the point (5, 0): qx = 3, qy = -1, giving 3
        // + 0 - 1 = 2.
        float qx = std::fabs(x - cx) - halfW + corner, qy = std::fabs(y - cy) - halfH + corner;
        return len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - corner;
    };
}

Shape Shapes::capsule(float ax, float ay, float bx, float by, float r)
{
    return taperedCapsule(ax, ay, r, bx, by, r);
}

Shape Shapes::taperedCapsule(float ax, float ay, float ra, float bx, float by, float rb)
{
    return [=](float x, float y) {
        float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        float l2 = dx * dx + dy * dy;
        // t is the clamped projection onto the segment; a zero-length segment uses t = 0 and
        // becomes a circle of radius ra.
        float t = l2 > 0 ? std::clamp((px * dx + py * dy) / l2, 0.0f, 1.0f) : 0.0f;
        // The radius is interpolated along the segment by the same t.
        return len(px - dx * t, py - dy * t) - (ra + (rb - ra) * t);
    };
}

Shape Shapes::polygon(std::vector<Point> v)
{
    return [v](float x, float y) {
        float d = 1e30f;
        bool inside = false;
        size_t n = v.size();
        // Each pass handles the edge from vertex j to vertex i, with j starting at the last vertex
        // so the outline closes.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            float wx = x - v[i].x, wy = y - v[i].y;
            float l2 = ex * ex + ey * ey;
            float t = l2 > 0 ? std::clamp((wx * ex + wy * ey) / l2, 0.0f, 1.0f) : 0.0f;
            d = std::min(d, len(wx - ex * t, wy - ey * t));
            // Even-odd test: each edge crossed by a ray to the right of the point flips inside.
            if (((v[i].y > y) != (v[j].y > y)) && (x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x))
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

Shape Shapes::ring(float cx, float cy, float r, float halfThickness)
{
    return [=](float x, float y) { return std::fabs(len(x - cx, y - cy) - r) - halfThickness; };
}

Shape Shapes::star(float cx, float cy, float outer, float inner, int points, float turn)
{
    std::vector<Point> v;
    // The star has twice as many vertices as points, alternating outer and inner radius; with 5
    // points they are 36 degrees apart, the first pointing straight up before turn.
    for (int i = 0; i < points * 2; ++i) {
        float a = turn + static_cast<float>(M_PI) / 2 + i * static_cast<float>(M_PI) / points;
        float r = (i % 2) ? inner : outer;
        v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(v);
}

Shape Shapes::band(const Shape& s, float halfWidth)
{
    return [=](float x, float y) { return std::fabs(s(x, y)) - halfWidth; };
}

Shape Shapes::unite(const Shape& a, const Shape& b)
{
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape Shapes::intersect(const Shape& a, const Shape& b)
{
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape Shapes::subtract(const Shape& a, const Shape& b)
{
    // Keeps a where it lies outside b, since -b is negative only outside b.
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape Shapes::grow(const Shape& s, float amount)
{
    return [=](float x, float y) { return s(x, y) - amount; };
}

Shape Shapes::rotate(const Shape& s, float angle, float cx, float cy)
{
    float c = std::cos(angle), sn = std::sin(angle);
    return [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        // The point is turned by -angle before sampling, so the shape appears turned by +angle.
        return s(cx + dx * c + dy * sn, cy - dx * sn + dy * c);
    };
}

Shape Shapes::scale(const Shape& s, float sx, float sy)
{
    // Multiplying by the smaller scale keeps the distance from overestimating; with sx = 2 and sy
    // = 1, values are multiplied by 1.
    float k = std::min(std::fabs(sx), std::fabs(sy));
    return [=](float x, float y) { return s(x / sx, y / sy) * k; };
}

Shape Shapes::translate(const Shape& s, float dx, float dy)
{
    return [=](float x, float y) { return s(x - dx, y - dy); };
}
