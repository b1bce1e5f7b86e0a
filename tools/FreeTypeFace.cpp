/*
 * Wraps one FreeType library instance and one face behind a private Impl pointer, so FreeType
 * headers stay out of FreeTypeFace.h. The constructor opens the face and fixes its pixel size.
 * render converts one code point into a coverage bitmap with integer metrics. renderText places
 * the rendered glyphs side by side at their advances and merges them into one line bitmap, with
 * the baseline at row ascender(). The destructor releases the face before the library.
 */
#include "FreeTypeFace.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <stdexcept>

struct FreeTypeFace::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// Only a file name is joined to the fixed DejaVu directory; no search is made elsewhere.
std::string FreeTypeFace::fontPath(const char* file) { return std::string("/usr/share/fonts/truetype/dejavu/") + file; }

FreeTypeFace::FreeTypeFace(const std::string& file, int pixelSize) : impl(new Impl)
{
    if (FT_Init_FreeType(&impl->library) != 0)
        throw std::runtime_error("FreeType could not start");
    if (FT_New_Face(impl->library, file.c_str(), 0, &impl->face) != 0)
        throw std::runtime_error("cannot open font " + file);
    // A width of 0 tells FreeType to use the height for both, so pixelSize sets the nominal em
    // height.
    FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(pixelSize));
}

FreeTypeFace::~FreeTypeFace()
{
    if (impl->face)
        FT_Done_Face(impl->face);
    if (impl->library)
        FT_Done_FreeType(impl->library);
    delete impl;
}

bool FreeTypeFace::hasGlyph(uint32_t codepoint) const { return FT_Get_Char_Index(impl->face, codepoint) != 0; }

FreeTypeFace::Glyph FreeTypeFace::render(uint32_t codepoint) const
{
    Glyph g;
    // On a load failure the all-zero Glyph goes back: zero size, zero advance and empty coverage,
    // which renderText then places as nothing.
    if (FT_Load_Char(impl->face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        return g;
    FT_GlyphSlot slot = impl->face->glyph;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // advance.x is 26.6 fixed point, so adding 32 before the shift rounds to the nearest pixel.
    // For example, 480 (7.5 px) becomes 512 >> 6 = 8.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            g.coverage[static_cast<size_t>(y) * g.width + x] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    return g;
}

// Adding 63 before the shift rounds the 26.6 value up, so the line never comes out shorter than
// the face's metrics.
int FreeTypeFace::ascender() const { return static_cast<int>((impl->face->size->metrics.ascender + 63) >> 6); }

int FreeTypeFace::descender() const { return static_cast<int>((-impl->face->size->metrics.descender + 63) >> 6); }

FreeTypeFace::Glyph FreeTypeFace::renderText(const std::string& text) const
{
    std::vector<Glyph> glyphs;
    // minX and maxX start at 0, so the box always includes the pen origin even when no glyph
    // reaches it.
    int pen = 0, minX = 0, maxX = 0;
    std::vector<int> pens;
    for (unsigned char ch : text) {
        Glyph g = render(ch);
        pens.push_back(pen);
        minX = std::min(minX, pen + g.left);
        maxX = std::max(maxX, pen + g.left + g.width);
        pen += g.advance;
        glyphs.push_back(std::move(g));
    }
    // The width also covers the final pen position, so trailing advance such as a final space is
    // kept.
    maxX = std::max(maxX, pen);
    Glyph out;
    out.width = maxX - minX;
    out.height = ascender() + descender();
    out.top = ascender();
    out.left = minX;
    out.advance = pen;
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        for (int y = 0; y < g.height; ++y) {
            // Each glyph's top sits g.top rows above the shared baseline at row ascender(). Rows
            // outside the line height are dropped.
            int oy = ascender() - g.top + y;
            if (oy < 0 || oy >= out.height)
                continue;
            for (int x = 0; x < g.width; ++x) {
                int ox = pens[i] + g.left + x - minX;
                uint8_t& d = out.coverage[static_cast<size_t>(oy) * out.width + ox];
                // Taking the maximum lets overlapping glyphs merge without their coverage adding
                // past 255.
                d = std::max(d, g.coverage[static_cast<size_t>(y) * g.width + x]);
            }
        }
    }
    return out;
}
