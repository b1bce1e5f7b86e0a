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
