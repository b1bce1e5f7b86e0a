/*
 * Writes glyph pages for font tests. Each function draws solid glyph cells into an in-memory image
 * and records each cell's rectangle as a numbered "Skin" section of ini text. It then creates the
 * target folder and saves the image as a TGA, with the ".ini" beside it.
 */
#include "support/TestFontPage.h"
#include "render/DebugFontGlyphs.h"
#include "render/MemoryImageFile.h"
#include <filesystem>
#include <fstream>

void writeFontPage(const std::string& path, const std::vector<TestGlyph>& glyphs)
{
    // Width starts at 1, and each glyph adds its width plus a one-texel gap. For example, 128
    // glyphs 6 wide give 1 + 128 * 7 = 897 texels; the height is that of the tallest glyph.
    int width = 1, height = 1;
    for (const TestGlyph& g : glyphs) {
        width += g.width + 1;
        height = std::max(height, g.height);
    }
    MemoryImageFile image(width, height);
    std::string ini;
    int left = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const TestGlyph& g = glyphs[i];
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                // A notch in the top-left corner shows which way round a glyph is drawn.
                image.row(y)[left + x] = (x == 0 && y == 0) ? 0 : 0xFFFFFFFF;
        ini += "[Skin " + std::to_string(i) + "]\r\nleft=" + std::to_string(left) + "\r\ntop=0\r\nwidth=" +
               std::to_string(g.width) + "\r\nheight=" + std::to_string(g.height) + "\r\n";
        // This steps by the same width + 1 as the size pass, so every glyph lies inside the width
        // summed above.
        left += g.width + 1;
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    image.saveTGA(path);
    // Binary mode keeps the "\r\n" line ends exactly as built.
    std::ofstream(path + ".ini", std::ios::binary) << ini;
}

// Sixteen glyphs to a row, so that the page fits the smallest textures a
// device offers (256 x 256) as a game font's page does.
void writeLetterFontPage(const std::string& path)
{
    const int count = 128, perRow = 16, w = DebugFontGlyphs::WIDTH, h = DebugFontGlyphs::HEIGHT;
    MemoryImageFile image(perRow * (w + 1) + 1, count / perRow * (h + 1));
    std::string ini;
    for (int code = 0; code < count; ++code) {
        // Code 17 sits in column 1, row 1, at left w + 1 and top h + 1; the extra texel on each
        // axis leaves a gap between cells.
        int left = code % perRow * (w + 1), top = code / perRow * (h + 1);
        // A negative cell (a code with no debug-font letter) leaves the whole cell at 0.
        int cell = DebugFontGlyphs::indexOf(static_cast<unsigned char>(code));
        // The mask 0x80 >> x makes the highest bit of a glyph row its leftmost column.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.row(top + y)[left + x] =
                    cell >= 0 && (DebugFontGlyphs::rows[cell][y] & (0x80 >> x)) ? 0xFFFFFFFF : 0;
        ini += "[Skin " + std::to_string(code) + "]\r\nleft=" + std::to_string(left) + "\r\ntop=" +
               std::to_string(top) + "\r\nwidth=" + std::to_string(w) + "\r\nheight=" + std::to_string(h) + "\r\n";
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    image.saveTGA(path);
    std::ofstream(path + ".ini", std::ios::binary) << ini;
}
