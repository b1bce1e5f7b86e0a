#pragma once
#include <cstdint>
#include <vector>

// An accented letter drawn as a base glyph with an accent glyph over (or under) it.
struct FontComposite {
    int code;
    int base;
    int accent;
    int dy; // AUTO_DY: placed from the accent's height and the font's gap
};

// The accented letters of the code pages the fonts serve.
class FontComposites {
public:
    static constexpr int AUTO_DY = -999;
    // The symbol the fonts use for the dotless i.
    static constexpr int DOTLESS_I = 127;

    static std::vector<FontComposite> centralEuropean();
    static std::vector<FontComposite> western();

    // The accent centred over the base glyph.
    static int accentDx(int baseWidth, int accentWidth);
    // The accent's bottom edge (gap - 1) pixels below the top of the base glyph.
    static int autoAccentDy(int accentHeight, int gap);
    // Lower-case bases (and the dotless i) use the lower gap.
    static bool usesLowerGap(int base) { return (base >= 'a' && base <= 'z') || base == DOTLESS_I; }
};
