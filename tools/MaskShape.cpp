/*
 * Converts an 8-bit coverage mask into a Shape, a function of pen coordinates that returns a
 * signed distance, negative inside the ink and positive outside. make pads the mask and runs the
 * chamfer transform twice, once measuring paper cells to ink and once ink cells to paper. It
 * merges the two results into one field, adds a sub-pixel correction from coverage, and returns a
 * closure that samples that field bilinearly. The field is held by shared_ptr, so every copy of
 * the returned Shape reads the same grid.
 */
#include "MaskShape.h"
#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// Chamfer distance (in mask pixels) from every cell to the nearest cell of the other kind.
std::vector<float> chamfer(const std::vector<uint8_t>& mask, int w, int h, bool inside)
{
    // D2 approximates the square root of two for diagonal steps. BIG marks cells not yet reached,
    // and a grid with no cell of the other kind keeps BIG everywhere.
    const float BIG = 1e6f, D1 = 1.0f, D2 = 1.4142f;
    std::vector<float> d(static_cast<size_t>(w) * h);
    // Cells whose ink test matches inside are the ones being measured and start at BIG; all other
    // cells are sources at distance 0, with 128 as the ink threshold.
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = ((mask[i] >= 128) == inside) ? BIG : 0.0f;
    auto at = [&](int x, int y) -> float& { return d[static_cast<size_t>(y) * w + x]; };
    // The forward pass pulls from the left, up-left, up and up-right neighbours, which are already
    // visited; the backward pass below mirrors it, so together they cover all eight directions.
    // Example: a paper cell two steps right of ink gets 1 from its neighbour, which got 0 + 1,
    // giving 2.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float& v = at(x, y);
            if (x > 0) v = std::min(v, at(x - 1, y) + D1);
            if (y > 0) v = std::min(v, at(x, y - 1) + D1);
            if (x > 0 && y > 0) v = std::min(v, at(x - 1, y - 1) + D2);
            if (x + 1 < w && y > 0) v = std::min(v, at(x + 1, y - 1) + D2);
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            float& v = at(x, y);
            if (x + 1 < w) v = std::min(v, at(x + 1, y) + D1);
            if (y + 1 < h) v = std::min(v, at(x, y + 1) + D1);
            if (x + 1 < w && y + 1 < h) v = std::min(v, at(x + 1, y + 1) + D2);
            if (x > 0 && y + 1 < h) v = std::min(v, at(x - 1, y + 1) + D2);
        }
    return d;
}
}

Shape MaskShape::make(const std::vector<uint8_t>& mask, int w, int h, float cx, float cy, float scale)
{
    // Pad so outlines around the glyphs have room.
    const int PAD = 8;
    int pw = w + 2 * PAD, ph = h + 2 * PAD;
    // The zero border is paper, so the inside transform always finds a paper cell and stays
    // finite.
    std::vector<uint8_t> padded(static_cast<size_t>(pw) * ph, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            padded[static_cast<size_t>(y + PAD) * pw + x + PAD] = mask[static_cast<size_t>(y) * w + x];
    std::vector<float> out = chamfer(padded, pw, ph, false);   // distance to ink for outside cells
    std::vector<float> in = chamfer(padded, pw, ph, true);     // distance to paper for inside cells
    auto field = std::make_shared<std::vector<float>>(padded.size());
    // Example: an ink cell of coverage 1 touching paper has in = 1, giving -0.5; the paper cell
    // beside it has out = 1, giving +0.5, so the zero crossing falls midway between their centres.
    for (size_t i = 0; i < padded.size(); ++i) {
        float cov = padded[i] / 255.0f;
        // Near the edge the coverage gives the sub-pixel position.
        float edge = 0.5f - cov;
        (*field)[i] = padded[i] >= 128 ? std::min(-in[i] + 0.5f, edge) : std::max(out[i] - 0.5f, edge);
    }
    return [=](float x, float y) {
        // Pen y grows upward while mask rows grow downward, hence cy - y; the -0.5 puts cell
        // centres on integer coordinates. Example: w = 10 gives pw = 26, and x = cx gives mx =
        // 12.5, midway between padded columns 12 and 13, which are mask columns 4 and 5.
        float mx = (x - cx) / scale + pw * 0.5f - 0.5f;
        float my = (cy - y) / scale + ph * 0.5f - 0.5f;
        int x0 = static_cast<int>(std::floor(mx)), y0 = static_cast<int>(std::floor(my));
        float fx = mx - x0, fy = my - y0;
        auto sample = [&](int sx, int sy) {
            // Beyond the padded grid the distance is taken as PAD mask pixels, a positive value,
            // so far points read as outside.
            if (sx < 0 || sy < 0 || sx >= pw || sy >= ph)
                return static_cast<float>(PAD);
            return (*field)[static_cast<size_t>(sy) * pw + sx];
        };
        float v = (sample(x0, y0) * (1 - fx) + sample(x0 + 1, y0) * fx) * (1 - fy) +
                  (sample(x0, y0 + 1) * (1 - fx) + sample(x0 + 1, y0 + 1) * fx) * fy;
        // Field values are in mask pixels; multiplying by scale converts them to pen units.
        return v * scale;
    };
}
