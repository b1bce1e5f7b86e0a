/*
 * Reads the symbols of a font text, where the byte 31 and the two bytes after it make one code of
 * 256 or above; counts them, picks where a text too wide for a cache row is cut in two without
 * splitting an escape, and turns the alignment flags into an origin offset. The measuring,
 * splitting and cache code all step through text with nextSymbol, so an escape always counts as
 * one symbol.
 */
#include "render/FontText.h"

int FontText::nextSymbol(std::string_view text, int& position)
{
    auto byteAt = [&](int i) { return static_cast<uint8_t>(text[static_cast<size_t>(i)]); };
    uint8_t first = byteAt(position);
    if (first != ESCAPE)
        return first;
    // An escape needs two more bytes. Example: "ab" then 31, size 3, position 2: 4 >= 3, so
    // position becomes 2 and the caller's loop ends.
    if (position + 2 >= static_cast<int>(text.size())) {
        position = static_cast<int>(text.size()) - 1;
        return NUMSYMBOLS;
    }
    int high = byteAt(position + 1) & 127;
    int low = byteAt(position + 2) & 127;
    position += 2;
    // Example: bytes 31, 1, 5 give 256 + 1 x 128 + 5 = 389.
    return 256 + high * 128 + low;
}

int FontText::countSymbols(std::string_view text)
{
    int count = 0;
    for (int position = 0; position < static_cast<int>(text.size()); ++position) {
        nextSymbol(text, position);
        ++count;
    }
    return count;
}

int FontText::splitPoint(std::string_view text)
{
    int length = static_cast<int>(text.size());
    int s = length / 2;
    while (s > 0 && (static_cast<uint8_t>(text[static_cast<size_t>(s)]) & 0x80))
        --s;
    if (s <= 0)
        s = length / 2;
    // Never inside an escape sequence: back to its start, or past its end when
    // it starts the text.
    for (int position = 0; position < length; ++position) {
        int symbolStart = position;
        nextSymbol(text, position);
        // The cut lands after a symbol's first byte and no later than its last. Example: a lone
        // escape of 3 bytes, s = 1: it moves to 3, the length, so 0 comes back.
        if (symbolStart < s && s <= position) {
            s = symbolStart > 0 ? symbolStart : position + 1;
            break;
        }
    }
    return s < length ? s : 0;
}

void FontText::alignmentOffset(int flags, int width, int maxHeight, int capHeight, int& ox, int& oy)
{
    ox = 0;
    oy = 0;
    // Flags add up: width 40 with FONT_CENTRE_X gives ox = -20, and with FONT_RIGHT as well -60.
    if (flags & FONT_CENTRE_X)
        ox -= width / 2;
    if (flags & FONT_RIGHT)
        ox -= width;
    if (flags & FONT_CENTRE_Y)
        oy += maxHeight / 2;
    if (flags & FONT_BOTTOM)
        oy += maxHeight;
    if (flags & FONT_BASELINE)
        oy += capHeight;
}
