/*
 * Lists, for each code page, which character codes are drawn as a base glyph plus an accent glyph,
 * and computes where the accent sits. Rows group the codes that share a base; expand flattens them
 * into one FontComposite per code for FontQuad::setCompositeChar.
 */
#include "render/FontComposites.h"
#include <cstddef>

namespace {
// Codes sharing a base; the accents follow the codes one for one, or one accent
// serves them all.
struct CompositeRow {
    std::vector<int> codes;
    int base;
    std::vector<int> accents;
    int dy;
};

// The accent constants are the font's symbol codes of the accent glyphs, and they are looked up
// like any other symbol.
constexpr int AUTO = FontComposites::AUTO_DY;
constexpr int GRAVE = 96, CIRCUMFLEX = 136, TILDE = 152, DIAERESIS = 168, OGONEK = 178, RING = 176, ACUTE = 180,
              CEDILLA = 184, DOT_ABOVE = 255;

std::vector<FontComposite> expand(const std::vector<CompositeRow>& rows)
{
    std::vector<FontComposite> out;
    // The row {{253, 255}, 'y', {ACUTE, DIAERESIS}} gives (253, 'y', ACUTE) and (255, 'y',
    // DIAERESIS). A row with a single accent gives that accent to every one of its codes.
    for (const CompositeRow& row : rows)
        for (size_t i = 0; i < row.codes.size(); ++i)
            out.push_back({row.codes[i], row.base, row.accents.size() == 1 ? row.accents[0] : row.accents[i], row.dy});
    return out;
}
}

// Code page 1250.
std::vector<FontComposite> FontComposites::centralEuropean()
{
    return expand({
        {{165}, 'A', {OGONEK}, 0},
        {{202}, 'E', {OGONEK}, 0},
        {{185}, 'a', {OGONEK}, 0},
        {{234}, 'e', {OGONEK}, 0},
        {{198}, 'C', {ACUTE}, AUTO},
        {{209}, 'N', {ACUTE}, AUTO},
        {{211}, 'O', {ACUTE}, AUTO},
        {{140}, 'S', {ACUTE}, AUTO},
        {{143}, 'Z', {ACUTE}, AUTO},
        {{230}, 'c', {ACUTE}, AUTO},
        {{241}, 'n', {ACUTE}, AUTO},
        {{243}, 'o', {ACUTE}, AUTO},
        {{156}, 's', {ACUTE}, AUTO},
        {{159}, 'z', {ACUTE}, AUTO},
        {{175}, 'Z', {DOT_ABOVE}, AUTO},
        {{191}, 'z', {DOT_ABOVE}, AUTO},
    });
}

// Code page 1252.
std::vector<FontComposite> FontComposites::western()
{
    return expand({
        {{159},                          'Y',       {DIAERESIS},                                       AUTO},
        {{192, 193, 194, 195, 196, 197}, 'A',       {GRAVE, ACUTE, CIRCUMFLEX, TILDE, DIAERESIS, RING}, AUTO},
        {{199},                          'C',       {CEDILLA},                                         0},
        {{200, 201, 202, 203},           'E',       {GRAVE, ACUTE, CIRCUMFLEX, DIAERESIS},             AUTO},
        {{204, 205, 206, 207},           'I',       {GRAVE, ACUTE, CIRCUMFLEX, DIAERESIS},             AUTO},
        {{209},                          'N',       {TILDE},                                           AUTO},
        {{210, 211, 212, 213, 214},      'O',       {GRAVE, ACUTE, CIRCUMFLEX, TILDE, DIAERESIS},      AUTO},
        {{217, 218, 219, 220},           'U',       {GRAVE, ACUTE, CIRCUMFLEX, DIAERESIS},             AUTO},
        {{221},                          'Y',       {ACUTE},                                           AUTO},
        {{224, 225, 226, 227, 228, 229}, 'a',       {GRAVE, ACUTE, CIRCUMFLEX, TILDE, DIAERESIS, RING}, AUTO},
        {{231},                          'c',       {CEDILLA},                                         0},
        {{232, 233, 234, 235},           'e',       {GRAVE, ACUTE, CIRCUMFLEX, DIAERESIS},             AUTO},
        {{236, 237, 238, 239},           DOTLESS_I, {GRAVE, ACUTE, CIRCUMFLEX, DIAERESIS},             AUTO},
        {{241},                          'n',       {TILDE},                                           AUTO},
        {{242, 243, 244, 245, 246},      'o',       {GRAVE, ACUTE, CIRCUMFLEX, TILDE, DIAERESIS},      AUTO},
        {{249, 250, 251, 252},           'u',       {GRAVE, ACUTE, CIRCUMFLEX, DIAERESIS},             AUTO},
        {{253, 255},                     'y',       {ACUTE, DIAERESIS},                                AUTO},
    });
}

int FontComposites::accentDx(int baseWidth, int accentWidth)
{
    // A base 10 wide with an accent 5 wide gives (10 + 1 - 5) * 0.5 = 3. An odd difference is
    // truncated: base 10 with accent 4 gives 3.5, which becomes 3.
    return static_cast<int>((baseWidth + 1 - accentWidth) * 0.5);
}

// An accent 4 high with a gap of 2 gives dy 1 + 4 - 2 = 3.
int FontComposites::autoAccentDy(int accentHeight, int gap) { return 1 + accentHeight - gap; }
