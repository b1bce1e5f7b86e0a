#include "GlyphPageBuilder.h"
#include "ArtKit.h"
#include "FreeTypeFace.h"
#include "app/Catalogue.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {
constexpr float PI = 3.14159265f;

// Windows-1252 from 128 to 159; 0 where the code page has no character.
const uint32_t HIGH[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                           0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                           0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

struct Mask {
    int w = 0, h = 0;
    std::vector<uint8_t> a;
};

Mask dilate(const Mask& m)
{
    Mask out{m.w + 2, m.h + 2, std::vector<uint8_t>(static_cast<size_t>(m.w + 2) * (m.h + 2), 0)};
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            int best = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int sx = x - 1 + dx, sy = y - 1 + dy;
                    if (sx < 0 || sy < 0 || sx >= m.w || sy >= m.h)
                        continue;
                    int v = m.a[static_cast<size_t>(sy) * m.w + sx];
                    if (dx != 0 && dy != 0)
                        v = v * 3 / 4;
                    best = std::max(best, v);
                }
            out.a[static_cast<size_t>(y) * out.w + x] = static_cast<uint8_t>(best);
        }
    return out;
}

// Icon glyphs of codes 0-31, drawn in a box of half size r round the cell centre.
void icon(Canvas& c, int code, float r)
{
    const Rgba W = ArtKit::WHITE;
    float t = std::max(0.9f, r * 0.16f);   // stroke half width
    auto keyCap = [&](float angle) {
        c.fill(Shapes::band(Shapes::box(0, 0, r * 0.9f, r * 0.9f, r * 0.25f), t * 0.6f), W, r + 2);
        Shape arrow = Shapes::polygon({{r * 0.55f, 0}, {-r * 0.1f, r * 0.45f}, {-r * 0.1f, -r * 0.45f}});
        Shape shaft = Shapes::box(-r * 0.3f, 0, r * 0.25f, t);
        c.fill(Shapes::rotate(Shapes::unite(arrow, shaft), angle), W, r + 2);
    };
    switch (code) {
    case 1:   // check mark
        c.fill(Shapes::unite(Shapes::capsule(-r * 0.7f, 0, -r * 0.2f, -r * 0.6f, t * 1.2f),
                             Shapes::capsule(-r * 0.2f, -r * 0.6f, r * 0.75f, r * 0.7f, t * 1.2f)), W, r + 2);
        break;
    case 2:   // cancel / quit: a cross
    case 12:   // multiplication sign (counts)
    {
        float k = code == 2 ? 0.7f : 0.45f;
        c.fill(Shapes::unite(Shapes::capsule(-r * k, -r * k, r * k, r * k, t), Shapes::capsule(-r * k, r * k, r * k, -r * k, t)), W, r + 2);
        break;
    }
    case 3: keyCap(PI); break;        // arrow key left
    case 4: keyCap(0); break;         // arrow key right
    case 5: keyCap(PI / 2); break;    // arrow key up
    case 6: keyCap(-PI / 2); break;   // arrow key down
    case 7:   // chooser left
        c.fill(Shapes::polygon({{-r * 0.7f, 0}, {r * 0.5f, r * 0.7f}, {r * 0.5f, -r * 0.7f}}), W, r + 2);
        break;
    case 8:   // chooser right
        c.fill(Shapes::polygon({{r * 0.7f, 0}, {-r * 0.5f, r * 0.7f}, {-r * 0.5f, -r * 0.7f}}), W, r + 2);
        break;
    case 9:   // back: a hooked arrow pointing left
        c.fill(Shapes::intersect(Shapes::ring(0, 0, r * 0.55f, t), Shapes::box(r * 0.4f, 0, r * 0.6f, r)), W, r + 2);
        c.fill(Shapes::box(-r * 0.1f, r * 0.55f, r * 0.5f, t), W, r + 2);
        c.fill(Shapes::polygon({{-r * 0.85f, r * 0.55f}, {-r * 0.35f, r * 0.95f}, {-r * 0.35f, r * 0.15f}}), W, r + 2);
        c.fill(Shapes::box(-r * 0.1f, -r * 0.55f, r * 0.5f, t), W, r + 2);
        break;
    case 10:   // next: an arrow in a ring
        c.fill(Shapes::ring(0, 0, r * 0.8f, t * 0.8f), W, r + 2);
        c.fill(Shapes::unite(Shapes::box(-r * 0.15f, 0, r * 0.3f, t), Shapes::polygon({{r * 0.5f, 0}, {0, r * 0.4f}, {0, -r * 0.4f}})), W, r + 2);
        break;
    case 11:   // expand mark: a downward chevron
        c.fill(Shapes::unite(Shapes::capsule(-r * 0.6f, r * 0.25f, 0, -r * 0.35f, t), Shapes::capsule(0, -r * 0.35f, r * 0.6f, r * 0.25f, t)), W, r + 2);
        break;
    case 13:   // help: a question mark in a ring
        c.fill(Shapes::ring(0, 0, r * 0.8f, t * 0.8f), W, r + 2);
        c.fill(Shapes::intersect(Shapes::ring(0, r * 0.2f, r * 0.28f, t * 0.8f), Shapes::box(0, r * 0.3f, r, r * 0.4f)), W, r + 2);
        c.fill(Shapes::capsule(r * 0.28f, r * 0.2f, 0, -r * 0.15f, t * 0.8f), W, r + 2);
        c.fill(Shapes::circle(0, -r * 0.45f, t * 1.1f), W, r + 2);
        break;
    case 14:   // unlock: an open padlock
        c.fill(Shapes::box(0, -r * 0.3f, r * 0.6f, r * 0.45f, r * 0.1f), W, r + 2);
        c.fill(Shapes::intersect(Shapes::ring(r * 0.35f, r * 0.3f, r * 0.35f, t * 0.8f), Shapes::box(r * 0.35f, r * 0.6f, r, r * 0.32f)), W, r + 2);
        c.fill(Shapes::box(r * 0.7f, r * 0.25f, t * 0.8f, r * 0.1f), W, r + 2);
        break;
    case 15:   // key price: a key
        c.fill(Shapes::unite(Shapes::subtract(Shapes::circle(-r * 0.45f, 0, r * 0.38f), Shapes::circle(-r * 0.45f, 0, r * 0.15f)),
                             Shapes::unite(Shapes::box(r * 0.25f, 0, r * 0.5f, t),
                                           Shapes::box(r * 0.6f, -r * 0.2f, t * 0.9f, r * 0.2f))), W, r + 2);
        break;
    default:
        break;   // codes 0 and 16-31 carry no icon
    }
}
}

uint32_t GlyphPageBuilder::unicodeOf(int code)
{
    if (code == 127)
        return 0x0131;   // the font's dotless i, base of the accented i
    if (code >= 128 && code < 160)
        return HIGH[code - 128];
    return static_cast<uint32_t>(code);
}

bool GlyphPageBuilder::isAutoAccent(int code)
{
    return code == 96 || code == 136 || code == 152 || code == 168 || code == 176 || code == 180;
}

void GlyphPageBuilder::build(const FontRow& font, SpriteSheet& sheet)
{
    auto face = std::make_shared<FreeTypeFace>(FreeTypeFace::fontPath(font.ttf), font.pixelSize);
    int pad = font.bOutline ? 1 : 0;
    // The line reaches from just above the tallest ASCII glyph down to the
    // descenders, and leaves room above the letters for the accents: an
    // automatic accent ends (gap - 1) pixels below the top of its letter's
    // cell, the lower gap over the small letters, the upper gap over the rest.
    int top = 0, bottom = 0;
    for (int ch = 33; ch < 127; ++ch) {
        FreeTypeFace::Glyph g = face->render(static_cast<uint32_t>(ch));
        top = std::max(top, g.top);
        bottom = std::max(bottom, g.height - g.top);
    }
    int capTop = face->render('H').top, smallTop = face->render('x').top;
    int lineTop = top + 1;
    for (const CatalogueFont& f : Catalogue::fonts())
        if (std::string(f.pagePrefix) == font.resourcePrefix && f.bAccents)
            lineTop = std::max({lineTop, capTop + f.accentGapUpper - pad, smallTop + f.accentGapLower - pad});
    int lineHeight = lineTop + bottom;
    Rgba ink = ArtKit::WHITE, rim = rgb(0x000000);

    for (int code = font.firstCode; code < 256; ++code) {
        if (code < 32) {
            int size = lineHeight + 2 * pad;
            sheet.addFrame(size, size, [code, font](Canvas& c, int, int w, int) {
                float r = w * 0.5f - 1;
                if (font.bOutline)
                    icon(c, code, r - 0.5f);
                icon(c, code, r - (font.bOutline ? 1.5f : 0.0f));
            });
            continue;
        }
        uint32_t cp = unicodeOf(code);
        if (code == 32 || cp == 0 || !face->hasGlyph(cp)) {
            // The space (passed over by the font) and the code page's holes: blank cells.
            int w = code == 32 ? 1 : std::max(2, lineHeight / 3);
            sheet.addFrame(w, code == 32 ? 1 : lineHeight + 2 * pad, nullptr);
            continue;
        }
        FreeTypeFace::Glyph g = face->render(cp);
        Mask m{g.width, g.height, g.coverage};
        int cellLeft, cellTop, cellW, cellH;   // ink placement inside the cell
        if (isAutoAccent(code) && g.width > 0) {
            cellLeft = 0;
            cellTop = 0;
            cellW = g.width;
            cellH = g.height;
        } else {
            int left = std::min(0, g.left), right = std::max(g.advance, g.left + g.width);
            cellLeft = g.left - left;
            cellTop = lineTop - g.top;
            cellW = std::max(1, right - left);
            cellH = lineHeight;
        }
        if (font.bOutline)
            m = dilate(m);
        int frameW = cellW + 2 * pad, frameH = cellH + 2 * pad;
        Mask fill{g.width, g.height, g.coverage};
        sheet.addFrame(frameW, frameH, [m, fill, cellLeft, cellTop, pad, ink, rim, font](Canvas& c, int, int w, int h) {
            float left = -w * 0.5f + cellLeft, topY = h * 0.5f - cellTop;
            if (font.bOutline) {
                c.stamp(m.a, m.w, m.h, left, topY, rim);
                c.stamp(fill.a, fill.w, fill.h, left + pad, topY - pad, ink);
            } else {
                c.stamp(fill.a, fill.w, fill.h, left, topY, ink);
            }
        });
    }
}
