#pragma once
#include "FontManifest.h"
#include "SpriteSheet.h"

// Lays out the glyph page of one font: sub-image i is symbol code
// firstCode + i. Every glyph cell spans the font's full line (from just
// above the capitals to below the descenders) and is as wide as the glyph's
// advance, because the font draws glyphs top-left aligned and advances by the
// cell width. Accent glyphs are cut tight, so the automatic accent placement
// lays them just above the letters; the cedilla keeps the full cell.
class GlyphPageBuilder {
public:
    static void build(const FontRow& font, SpriteSheet& sheet);
    // Windows-1252 code of the page to a Unicode code point; 0 for the holes.
    static uint32_t unicodeOf(int code);
    static bool isAutoAccent(int code);
};
