#pragma once
#include <string>
#include <vector>

struct TestGlyph {
    int width;
    int height;
};

// Writes a glyph page image (solid white glyphs on transparent black, laid out
// in one row with a gap) and its ".ini" with one sub-image per glyph.
void writeFontPage(const std::string& path, const std::vector<TestGlyph>& glyphs);

// Writes a page of 128 glyphs, codes 0-127, with the letters of the debug font
// (7 x 12, white on transparent black) for the printable ones.
void writeLetterFontPage(const std::string& path);
