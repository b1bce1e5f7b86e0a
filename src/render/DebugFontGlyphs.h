#pragma once
#include <cstdint>

// The pictures of the debug font: 7 x 12 pixel cells for the printable
// characters of Latin-1 (32-126 and 160-255), one byte per row.
struct DebugFontGlyphs {
    static constexpr int WIDTH = 7;
    static constexpr int HEIGHT = 12;
    static constexpr int COUNT = 95 + 96;
    static const uint8_t rows[COUNT][HEIGHT];

    // The cell of a character byte; -1 for control bytes, which draw nothing.
    static int indexOf(unsigned char c)
    {
        if (c >= 32 && c < 127)
            return c - 32;
        if (c >= 160)
            return 95 + (c - 160);
        return -1;
    }
};
