#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// A colour with straight (not premultiplied) alpha, every channel 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba rgb(uint32_t rrggbb, float alpha = 1.0f);
Rgba mix(const Rgba& a, const Rgba& b, float t);
Rgba shade(const Rgba& c, float factor);   // factor < 1 darkens, > 1 lightens towards white
Rgba withAlpha(const Rgba& c, float alpha);

// Signed distance of a point from a shape in pixels: negative inside.
using Shape = std::function<float(float x, float y)>;
// Colour of a point inside a shape.
using Paint = std::function<Rgba(float x, float y)>;

// An RGBA picture being drawn by the data generator. Drawing happens in a
// "pen" frame: its origin sits at a chosen pixel position, x runs right and y
// runs up (as in the game world), one unit is one pixel. A clip rectangle keeps
// each sprite-sheet frame inside its own cell.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return w; }
    int height() const { return h; }
    Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y) * w + x]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }

    // Pen frame: origin at pixel (ox, oy) measured from the top-left corner.
    void setOrigin(float ox, float oy);
    void setClip(int left, int top, int right, int bottom);
    void clearClip();

    // Fills a shape with anti-aliased edges; bound is the radius around the pen
    // origin (or the box) outside which the shape is known to be empty.
    void fill(const Shape& shape, const Paint& paint, float boundLeft, float boundBottom, float boundRight,
              float boundTop);
    void fill(const Shape& shape, const Rgba& colour, float bound);
    void fill(const Shape& shape, const Paint& paint, float bound);
    // Fills a shape with an outline of the given width in the outline colour.
    void fillOutlined(const Shape& shape, const Paint& paint, const Rgba& outline, float width, float bound);
    // Adds light (premultiplied additive blend, alpha kept) over the whole clip.
    void glow(float cx, float cy, float radius, const Rgba& colour, float bound);
    // Blends a coverage mask (row 0 on top) whose top-left corner is at pen
    // point (left, top), in one colour.
    void stamp(const std::vector<uint8_t>& coverage, int maskW, int maskH, float left, float top, const Rgba& colour);
    // Replaces every pixel inside the clip (or the whole picture) by paint.
    void paintAll(const Paint& paint);

    // ARGB pixels row by row from the top, as the engine's images hold them.
    // With bleed, transparent pixels beside drawn ones take their colour (alpha
    // stays 0), so bilinear filtering at sprite edges does not pull in black.
    std::vector<uint32_t> toArgb(bool bleed = true) const;

private:
    void blend(int x, int y, const Rgba& c, float coverage);
    void bleedEdges(std::vector<uint32_t>& argb) const;

    int w, h;
    std::vector<Rgba> pixels;
    float originX = 0, originY = 0;
    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
};
