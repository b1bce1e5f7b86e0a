#include "render/Quad.h"
#include "engine/Renderable.h"
#include "platform/DeviceTexture.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {
BasicLink* createQuad() { return new Quad; }

// The vertex buffer's kinds for a triangle strip and fan.
constexpr int TRIANGLE_STRIP = 4;
constexpr int TRIANGLE_FAN = 5;
// An outline is kept only when it covers at most this share of the rectangle
// (it costs up to twice the rectangle's vertices).
constexpr double MOST_TRIMMED_AREA = 0.9;

struct TexelPoint {
    double x, y;
};

// The half-planes a * x + b * y <= c that hold every visible texel with its
// margin: the box and the two diagonals of the octagon round them.
struct VisibleBounds {
    bool bAny = false;
    std::array<double, 4> low{}, high{}; // x, y, x + y, x - y
    void add(int x, int y)
    {
        const std::array<double, 4> v = {double(x), double(y), double(x + y), double(x - y)};
        for (size_t i = 0; i < 4; ++i) {
            low[i] = bAny ? std::min(low[i], v[i]) : v[i];
            high[i] = bAny ? std::max(high[i], v[i]) : v[i];
        }
        bAny = true;
    }
};

// Keeps the part of a convex polygon where a * x + b * y <= c.
std::vector<TexelPoint> clipPolygon(const std::vector<TexelPoint>& polygon, double a, double b, double c)
{
    std::vector<TexelPoint> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const TexelPoint& p = polygon[i];
        const TexelPoint& q = polygon[(i + 1) % polygon.size()];
        double dp = a * p.x + b * p.y - c;
        double dq = a * q.x + b * q.y - c;
        if (dp <= 0)
            kept.push_back(p);
        if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) {
            double t = dp / (dp - dq);
            kept.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
        }
    }
    return kept;
}

double polygonArea(const std::vector<TexelPoint>& polygon)
{
    double twice = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const TexelPoint& p = polygon[i];
        const TexelPoint& q = polygon[(i + 1) % polygon.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) / 2.0;
}
}

const RuntimeClassRecord Quad::classRecord = {"Quad", &Skin::classRecord, createQuad};

const RuntimeClassRecord* Quad::getClass() const { return &classRecord; }

Quad::Quad() { vertexBuffer.resize(4); }

Quad::~Quad() = default;

void Quad::setSourceRect(int left, int top, int bottom, int right)
{
    sourceRect = {left, top, bottom, right};
    auto w = static_cast<float>(pTexture->width);
    auto h = static_cast<float>(pTexture->height);
    uLeft = static_cast<float>(left) / w;
    vTop = static_cast<float>(top) / h;
    uRight = static_cast<float>(right) / w;
    vBottom = static_cast<float>(bottom) / h;
    sizeToTexture();
}

void Quad::sizeToTexture()
{
    setSize((uRight - uLeft) * static_cast<float>(pTexture->width),
            std::fabs(vBottom - vTop) * static_cast<float>(pTexture->height));
}

// Vertices: 0 top left, 1 top right, 2 bottom left, 3 bottom right; white, z 0.
void Quad::setSize(float newWidth, float newHeight)
{
    width = newWidth;
    height = newHeight;
    outline.reset();
    const float x[4] = {-width / 2, width / 2, -width / 2, width / 2};
    const float y[4] = {height / 2, height / 2, -height / 2, -height / 2};
    const float u[4] = {uLeft, uRight, uLeft, uRight};
    const float v[4] = {vTop, vTop, vBottom, vBottom};
    for (int i = 0; i < 4; ++i) {
        Vertex& vertex = vertexBuffer.vertexData[size_t(i)];
        vertex.x = x[i];
        vertex.y = y[i];
        vertex.z = 0.0f;
        vertex.color = 0xFFFFFFFF;
        if (bMapByPosition) {
            vertex.u = (x[i] - mapOrigin.x) / static_cast<float>(pTexture->width);
            vertex.v = (-y[i] - mapOrigin.y) / static_cast<float>(pTexture->height);
        } else {
            vertex.u = u[i];
            vertex.v = v[i];
        }
    }
    vertexBuffer.upload();
}

void Quad::setTrimmed(bool bTrim)
{
    outline.reset();
    DeviceTexture* texels = pTexture ? pTexture->dxTexture.get() : nullptr;
    if (!bTrim || !texels || bMapByPosition || texels->width() != pTexture->width ||
        texels->height() != pTexture->height || sourceRect.width() == 0 || sourceRect.height() == 0)
        return;
    const int tw = texels->width(), th = texels->height();
    const int x0 = std::min(sourceRect.left, sourceRect.right), x1 = std::max(sourceRect.left, sourceRect.right);
    const int y0 = std::min(sourceRect.top, sourceRect.bottom), y1 = std::max(sourceRect.top, sourceRect.bottom);
    // A sample inside the rectangle reads texels up to one beyond it (linear
    // filtering, wrapping round the texture).
    VisibleBounds bounds;
    for (int y = y0 - 1; y <= y1; ++y)
        for (int x = x0 - 1; x <= x1; ++x)
            if (texels->pixel((x % tw + tw) % tw, (y % th + th) % th) >> 24)
                bounds.add(x, y);
    if (!bounds.bAny)
        return;
    // A texel (x, y) spans [x, x + 1] x [y, y + 1]; a sample within a texel of
    // its centre reads it: x from x - 0.5 to x + 1.5, x + y from x + y - 1 to
    // x + y + 3, x - y from x - y - 2 to x - y + 2, with half a texel to spare.
    constexpr double SPARE = 0.5;
    const std::array<double, 4> below = {0.5 + SPARE, 0.5 + SPARE, 1.0 + SPARE, 2.0 + SPARE};
    const std::array<double, 4> above = {1.5 + SPARE, 1.5 + SPARE, 3.0 + SPARE, 2.0 + SPARE};
    const std::array<TexelPoint, 4> axes = {{{1, 0}, {0, 1}, {1, 1}, {1, -1}}};
    std::vector<TexelPoint> polygon = {{double(x0), double(y0)}, {double(x1), double(y0)}, {double(x1), double(y1)},
                                       {double(x0), double(y1)}};
    for (size_t i = 0; i < 4 && !polygon.empty(); ++i) {
        polygon = clipPolygon(polygon, -axes[i].x, -axes[i].y, -(bounds.low[i] - below[i]));
        polygon = clipPolygon(polygon, axes[i].x, axes[i].y, bounds.high[i] + above[i]);
    }
    double rectangle = double(x1 - x0) * double(y1 - y0);
    if (polygon.size() < 3 || polygon.size() > 8 || polygonArea(polygon) > MOST_TRIMMED_AREA * rectangle)
        return;
    // The rectangle's own mapping: u and v linear in x and y between the
    // corners of setSize.
    outline = std::make_unique<VertexBuffer>(static_cast<int>(polygon.size()));
    for (size_t i = 0; i < polygon.size(); ++i) {
        float u = static_cast<float>(polygon[i].x / tw);
        float v = static_cast<float>(polygon[i].y / th);
        float fx = (u - uLeft) / (uRight - uLeft);
        float fy = (v - vTop) / (vBottom - vTop);
        outline->vertexData[i] = {-width / 2 + fx * width, height / 2 - fy * height, 0.0f, 0xFFFFFFFF, u, v};
    }
    outline->upload();
}

void Quad::draw(Renderable* owner)
{
    // One strip over all the vertices: four for a plain quad, more for the
    // bent, tapered and ring shapes built on it; a trimmed quad's outline as
    // a fan.
    VertexBuffer& shape = outline ? *outline : vertexBuffer;
    shape.setColor(owner->color);
    if (pTexture)
        pTexture->bind();
    shape.draw(pTexture ? pTexture->dxTexture.get() : nullptr, pTexture ? pTexture->bHasAlpha : true,
               outline ? TRIANGLE_FAN : TRIANGLE_STRIP, 0, -1);
}
