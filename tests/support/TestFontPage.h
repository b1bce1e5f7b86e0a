#pragma once
#include "render/Texture.h"
#include <string>
#include <vector>

// The load flags of glyph pages, as the loader gives them: a page larger than
// the device's textures is halved to fit.
constexpr int GLYPH_PAGE_FLAGS = 8 | Texture::TEXFLAG_SHRINK;

struct TestGlyph {
    int width;
    int height;
};

// Writes a glyph page image (solid white glyphs on transparent black, laid out
// in one row with a gap) and its ".ini" with one sub-image per glyph.
void writeFontPage(const std::string& path, const std::vector<TestGlyph>& glyphs);

// Writes a page of 128 glyphs, codes 0-127, with the letters of the debug font
// (7 x 12, white on transparent black) for the printable ones, in rows of 16.
void writeLetterFontPage(const std::string& path);
