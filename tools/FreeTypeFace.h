#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One DejaVu face opened with FreeType at a pixel size (build time only).
class FreeTypeFace {
public:
    struct Glyph {
        int width = 0, height = 0;   // bitmap size
        int left = 0, top = 0;       // bearing: bitmap's left edge and top above the baseline
        int advance = 0;             // pixels
        std::vector<uint8_t> coverage;   // width x height, row by row from the top
    };

    FreeTypeFace(const std::string& file, int pixelSize);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    bool hasGlyph(uint32_t codepoint) const;
    Glyph render(uint32_t codepoint) const;
    int ascender() const;    // pixels above the baseline
    int descender() const;   // pixels below the baseline (positive)

    // Coverage of a whole line of text; origin of the first glyph's baseline at (0, ascender).
    Glyph renderText(const std::string& utf8OrLatin1) const;

    static std::string fontPath(const char* file);

private:
    struct Impl;
    Impl* impl;
};
