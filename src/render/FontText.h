#pragma once
#include <cstdint>
#include <string_view>

// Alignment flags of font drawing; several add up.
enum FontFlags {
    FONT_CENTRE_X = 4,   // the text origin moves left by half the width
    FONT_RIGHT = 8,      // the text ends at the point
    FONT_CENTRE_Y = 16,  // the origin moves up by half the tallest glyph
    FONT_BOTTOM = 32,    // the origin moves up by the tallest glyph
    FONT_BASELINE = 64,  // the bottom of the capitals sits on the point
    FONT_NOCACHE = 128,  // never through the glyph cache
};

// The symbols of a font text. Every byte is a symbol code, except the escape
// byte 31: with the two bytes h and l after it, it stands for the code
// 256 + (h & 127) x 128 + (l & 127).
class FontText {
public:
    static constexpr int NUMSYMBOLS = 1024;
    static constexpr uint8_t ESCAPE = 31;

    struct Size {
        int width = 0;
        int height = 0;
    };
    // What a symbol takes: its glyph's size (or the space width and 0 without a
    // glyph) and the extra advance after it.
    struct SymbolMetrics {
        int width = 0;
        int height = 0;
        int advanceExtra = 0;
    };

    // The code of the symbol at position; position is left on the symbol's last
    // byte. An escape cut off by the end of the text reads as NUMSYMBOLS, a code
    // without glyph, and ends the text.
    static int nextSymbol(std::string_view text, int& position);
    static int countSymbols(std::string_view text);
    // Width and height of the text. With a limit, measuring stops at the first
    // symbol that takes the width past it: the limit then receives the position
    // of that symbol's last byte and the width is that of the symbols before it.
    template <class MetricsOf>
    static Size measure(std::string_view text, int* limit, MetricsOf metricsOf);
    // Where a text too wide for one cache row is split: near its middle, moved
    // left off bytes with the top bit set, and never inside an escape sequence.
    // 0 when the text cannot be split into two non-empty parts.
    static int splitPoint(std::string_view text);
    // How far the alignment flags move the origin of a text of this width.
    static void alignmentOffset(int flags, int width, int maxHeight, int capHeight, int& ox, int& oy);
};

template <class MetricsOf>
FontText::Size FontText::measure(std::string_view text, int* limit, MetricsOf metricsOf)
{
    Size size;
    for (int position = 0; position < static_cast<int>(text.size()); ++position) {
        SymbolMetrics m = metricsOf(nextSymbol(text, position));
        int advance = m.width + m.advanceExtra;
        size.width += advance;
        if (m.height > size.height)
            size.height = m.height;
        if (limit && size.width > *limit) {
            *limit = position;
            size.width -= advance;
            break;
        }
    }
    return size;
}
