/*
 * Tests FontText's text-level functions. These decode symbol codes from bytes, including
 * multi-byte escapes that begin with 0x1f, and measure text with per-symbol metrics and an
 * optional width limit. They also choose a split point in wide text and shift the origin for
 * alignment flags.
 */
#include "render/FontText.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {
std::vector<int> symbolsOf(const std::string& text)
{
    std::vector<int> codes;
    // nextSymbol leaves position on the last byte of the symbol it read, so the loop's ++ steps
    // onto the next symbol.
    for (int position = 0; position < int(text.size()); ++position)
        codes.push_back(FontText::nextSymbol(text, position));
    return codes;
}
}

TEST(FontText, EscapeCodesDecode)
{
    struct {
        std::string text;
        std::vector<int> codes;
    } const cases[] = {
        {"\x1f\x82\x05", {517}},
        {"A\x1f\x82\x05" "B", {65, 517, 66}},
        {"\xe9\x7f", {233, 127}},
        {"\x1f\xff\xff", {16639}},     // beyond the symbol table: a symbol without glyph
        {"A\x1f", {65, 1024}},         // a trailing escape is never read past
        {"A\x1f\x82", {65, 1024}},
        {std::string("\0x", 2), {0, 120}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(symbolsOf(c.text), c.codes) << c.text;
        EXPECT_EQ(FontText::countSymbols(c.text), int(c.codes.size()));
    }
    int position = 0;
    EXPECT_EQ(FontText::nextSymbol("\x1f\x82\x05", position), 517);
    EXPECT_EQ(position, 2) << "three bytes in all once the caller steps on";
}

TEST(FontText, MeasuringAddsAdvancesAndStopsAtTheLimit)
{
    std::map<int, FontText::SymbolMetrics> glyphs = {{'A', {10, 14, 1}}, {'B', {12, 16, 1}}};
    auto metricsOf = [&](int code) {
        auto g = glyphs.find(code);
        return g != glyphs.end() ? g->second : FontText::SymbolMetrics{4, 0, 0};
    };
    // Each symbol adds its width plus its third metric: 'A' gives 10 + 1 and 'B' gives 12 + 1, so
    // "AB" is 24, and "A B" adds the space's 4 to make 28. The height is that of the tallest
    // symbol.
    FontText::Size s = FontText::measure("AB", nullptr, metricsOf);
    EXPECT_EQ(s.width, 24);
    EXPECT_EQ(s.height, 16);
    int limit = 15;
    s = FontText::measure("AB", &limit, metricsOf);
    EXPECT_EQ(s.width, 11);
    EXPECT_EQ(limit, 1);
    limit = 15;
    s = FontText::measure("A\x1f\x82\x05" "B", &limit, metricsOf);
    EXPECT_EQ(s.width, 15);
    EXPECT_EQ(limit, 4);
    EXPECT_EQ(FontText::measure("A B", nullptr, metricsOf).width, 11 + 4 + 13);
    EXPECT_EQ(FontText::measure("", nullptr, metricsOf).width, 0);
}

TEST(FontText, WideTextsSplitBetweenSymbols)
{
    struct {
        std::string text;
        int split;
    } const cases[] = {
        {"abcdefgh", 4},
        {"abc\xe9\xe9" "fgh", 2},            // moved left off accented letters
        {"ab\x1f\x82\x05" "cd", 2},          // an escape stays whole
        {"abc\x1f\x02\x05" "cd", 3},         // even when its bytes have no top bit
        {"\x1f\x02\x05" "ab", 3},            // an escape at the start goes to the first part
        {"\x1f\x02\x05", 0},                 // one symbol cannot be split
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontText::splitPoint(c.text), c.split) << c.text;
}

TEST(FontText, AlignmentFlagsMoveTheOrigin)
{
    struct {
        int flags, ox, oy;
    } const cases[] = {
        {0, 0, 0},
        {1 | 2, 0, 0},
        {FONT_CENTRE_X, -12, 0},
        {FONT_RIGHT | FONT_CENTRE_Y, -25, 10},
        {FONT_BOTTOM, 0, 21},
        {FONT_BASELINE, 0, 15},
        {FONT_CENTRE_X | FONT_RIGHT | FONT_BOTTOM | FONT_BASELINE, -37, 36},
    };
    for (const auto& c : cases) {
        int ox = 99, oy = 99;
        // Offsets for a 25 x 21 text with baseline 15 add up. Centring x gives -12 and right gives
        // -25, together -37; bottom 21 and baseline 15 together give 36. Bits 1 and 2 alone move
        // nothing.
        FontText::alignmentOffset(c.flags, 25, 21, 15, ox, oy);
        EXPECT_EQ(ox, c.ox) << c.flags;
        EXPECT_EQ(oy, c.oy) << c.flags;
    }
}
