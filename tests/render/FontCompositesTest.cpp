/*
 * Checks the accented-letter tables that FontComposites gives, each entry naming a code, its base
 * glyph, its accent glyph and a vertical offset. It also checks the helpers that place an accent
 * over its base.
 */
#include "render/FontComposites.h"
#include <gtest/gtest.h>
#include <set>

TEST(FontComposites, TablesHoldEveryAccentedLetterOnce)
{
    struct {
        std::vector<FontComposite> table;
        size_t count;
    } const cases[] = {{FontComposites::centralEuropean(), 16}, {FontComposites::western(), 54}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.table.size(), c.count);
        std::set<int> codes;
        // The set rejects a repeated code, so a duplicate fails with that code printed.
        for (const FontComposite& f : c.table)
            EXPECT_TRUE(codes.insert(f.code).second) << f.code;
    }
    auto find = [](const std::vector<FontComposite>& table, int code) {
        for (const FontComposite& f : table)
            if (f.code == code)
                return f;
        return FontComposite{};
    };
    struct {
        int code, base, accent, dy;
    } const western[] = {
        {159, 'Y', 168, -999}, {197, 'A', 176, -999}, {199, 'C', 184, 0},    {236, 127, 96, -999},
        {246, 'o', 168, -999}, {253, 'y', 180, -999}, {255, 'y', 168, -999}, {231, 'c', 184, 0},
    };
    for (const auto& w : western) {
        FontComposite f = find(FontComposites::western(), w.code);
        EXPECT_EQ(f.base, w.base) << w.code;
        EXPECT_EQ(f.accent, w.accent) << w.code;
        EXPECT_EQ(f.dy, w.dy) << w.code;
    }
    FontComposite ogonek = find(FontComposites::centralEuropean(), 185);
    EXPECT_EQ(ogonek.base, 'a');
    EXPECT_EQ(ogonek.accent, 178);
    EXPECT_EQ(ogonek.dy, 0);
    EXPECT_EQ(find(FontComposites::centralEuropean(), 191).accent, 255);
}

TEST(FontComposites, AccentPlacement)
{
    // An acute 5 pixels high over 'e' with a lower gap of 4 sits 2 above the glyph's top.
    EXPECT_EQ(FontComposites::autoAccentDy(5, 4), 2);
    // The horizontal shift comes from base width and accent width: 10 and 5 give 3, and 9 and 5
    // give 2. An accent wider than its base, 8 over 3, shifts left by 2.
    EXPECT_EQ(FontComposites::accentDx(10, 5), 3);
    EXPECT_EQ(FontComposites::accentDx(9, 5), 2);
    EXPECT_EQ(FontComposites::accentDx(3, 8), -2);
    // Lower-case 'e' and code 127 use the lower accent gap; capital 'E' does not.
    EXPECT_TRUE(FontComposites::usesLowerGap('e'));
    EXPECT_TRUE(FontComposites::usesLowerGap(127));
    EXPECT_FALSE(FontComposites::usesLowerGap('E'));
}
