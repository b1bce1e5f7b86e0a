/*
 * Tests colour markup and line breaking. ColourMarkup::split turns a line with colour markers into
 * coloured runs and reports the colour in force at its end. Markup that split cannot read ends the
 * process, while prepare rewrites text from outside so that split can read it. TextBox::breakLines
 * runs with a measure that gives every character 10, so each case width is a character count times
 * ten.
 */
#include "render/ColourMarkup.h"
#include "render/TextBox.h"
#include <gtest/gtest.h>

namespace {
const ::testing::ExitedWithCode FATAL(255);
const std::string M(1, ColourMarkup::MARKER);
constexpr UColor WHITE = 0xFFFFFFFF;

using Runs = std::vector<ColourMarkup::Run>;
}

// Lets gtest print a Run in failure messages as its quoted text followed by its colour in hex.
void PrintTo(const ColourMarkup::Run& run, std::ostream* os)
{
    *os << '"' << run.text << "\" " << std::hex << run.colour;
}

namespace {

// Every character 10 wide, colour markers (with their fields) 0 wide.
int measureTens(std::string_view text)
{
    int width = 0;
    // A marker and the FIELD_LENGTH characters after it add nothing: the loop jumps over the
    // field, and its own ++i steps past the marker. So "ab" + M + "{ff0000}cd" measures 40.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ColourMarkup::MARKER)
            i += ColourMarkup::FIELD_LENGTH;
        else
            width += 10;
    }
    return width;
}

std::vector<std::string> wrap(const std::string& text, int width)
{
    return TextBox::breakLines(text, width, measureTens);
}
}

TEST(ColourMarkup, SplitCases)
{
    struct Case {
        const char* name;
        std::string line;
        UColor colour;
        Runs runs;
        UColor endColour;
    };
    // An empty line yields no runs and ends in the colour it started with. A marker with no text
    // after it yields no run of its own but still sets the end colour, as in "only a marker" and
    // "two markers together".
    const Case cases[] = {
        {"plain", "Hello", WHITE, {{"Hello", WHITE}}, WHITE},
        {"empty", "", WHITE, {}, WHITE},
        {"highlight",
         "Who are " + M + "{ffff00}you" + M + "{000001}?",
         WHITE,
         {{"Who are ", WHITE}, {"you", 0xFFFFFF00}, {"?", 1}},
         1},
        {"marker at the end", "red" + M + "{ff0000}", 1, {{"red", 1}}, 0xFFFF0000},
        {"marker at the start", M + "{00ff00}go", 1, {{"go", 0xFF00FF00}}, 0xFF00FF00},
        {"two markers together", "a" + M + "{0000ff}" + M + "{102030}b", 1, {{"a", 1}, {"b", 0xFF102030}}, 0xFF102030},
        {"upper-case digits", M + "{ABCDEF}x", 1, {{"x", 0xFFABCDEF}}, 0xFFABCDEF},
        {"only a marker", M + "{000001}", WHITE, {}, 1},
        // Read as "{%08x}" reads: up to the first character that is no digit.
        // The eight characters of the field are dropped whatever they hold.
        {"short number", M + "{ff}abcdXY", 1, {{"XY", 0xFF0000FF}}, 0xFF0000FF},
        // Cut short by the end of the line: read as far as it goes.
        {"field cut short", "x" + M + "{12", 1, {{"x", 1}}, 0xFF000012},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UColor end = 0;
        EXPECT_EQ(ColourMarkup::split(c.line, c.colour, end), c.runs);
        EXPECT_EQ(end, c.endColour);
    }
}

TEST(ColourMarkup, BadMarkupInTheProgramsOwnTextIsFatal)
{
    UColor end = 0;
    // Each call runs in a child process that must exit with code 255 and print the field after the
    // marker. '{zzzzzz}' holds no hex digits, while '' and 'ab' are cut short by the end of the
    // line.
    EXPECT_EXIT(ColourMarkup::split("x" + M + "{zzzzzz}y", WHITE, end), FATAL,
                "Couldn't extract markup from line '\\{zzzzzz\\}'(.|\n)*TextLine::TextLine");
    EXPECT_EXIT(ColourMarkup::split("x" + M, WHITE, end), FATAL, "Couldn't extract markup from line ''");
    EXPECT_EXIT(ColourMarkup::split("x" + M + "ab", WHITE, end), FATAL,
                "Couldn't extract markup from line 'ab'");
}

TEST(ColourMarkup, OutsideTextKeepsGoodMarkupAndShowsBadMarkupAsText)
{
    struct Case {
        std::string in, out;
    };
    // Good markup passes through unchanged. A marker that starts bad markup is dropped and its
    // field stays as plain text. In M + M + "{000001}x" the first marker is followed by another
    // marker instead of a field, so only the first is dropped. "{12345678}" runs past the eight
    // characters of a field and is shown as text.
    const Case cases[] = {
        {"Player", "Player"},
        {"A" + M + "{ff0000}B", "A" + M + "{ff0000}B"},
        {"A" + M + "{zzzzzz}B", "A{zzzzzz}B"},
        {"A" + M, "A"},
        {"A" + M + "{ff00", "A{ff00"},
        {"A" + M + "{ff}abcd", "A{ff}abcd"},
        {M + M + "{000001}x", M + "{000001}x"},
        {"A" + M + "{12345678}", "A{12345678}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        std::string cleaned = ColourMarkup::prepare(c.in, TextOrigin::OUTSIDE);
        EXPECT_EQ(cleaned, c.out);
        UColor end = 0;
        ColourMarkup::split(cleaned, WHITE, end);  // never fatal once cleaned
    }
    // PROGRAM text comes back unchanged, even a lone trailing marker that split would reject.
    EXPECT_EQ(ColourMarkup::prepare("A" + M, TextOrigin::PROGRAM), "A" + M);
}

TEST(TextBoxWrapping, BreakCases)
{
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    // Breaks at '|' whatever the width, and otherwise at the last space where the line still fits.
    // For "ab cdef|g" at width 40, "ab cdef" is 70 wide, so it breaks at the space; "cdef" is
    // exactly 40, and then the bar breaks again. A word wider than the box gets a line of its own,
    // and a trailing bar or two bars in a row give an empty line.
    const Case cases[] = {
        {"empty text", "", 100, {}},
        {"bar at any width", "a|b", 1000, {"a", "b"}},
        {"bar at width 0", "a|b", 0, {"a", "b"}},
        {"fits", "one two", 70, {"one two"}},
        {"breaks at the last space that fits", "one two three", 70, {"one two", "three"}},
        {"word wider than the box", "a enormousword b", 50, {"a", "enormousword", "b"}},
        {"first word wider than the box", "enormousword b", 50, {"enormousword", "b"}},
        {"bar wins only before the space", "ab|cd ef", 1000, {"ab", "cd ef"}},
        {"bar after a space", "ab cd|ef", 1000, {"ab cd", "ef"}},
        {"bar too wide breaks at the space", "ab cdef|g", 40, {"ab", "cdef", "g"}},
        {"two bars make an empty line", "a||b", 100, {"a", "", "b"}},
        {"markers take no width", "ab" + M + "{ff0000}cd ef", 40, {"ab" + M + "{ff0000}cd", "ef"}},
        {"spaces only", "  ", 100, {"  "}},
        {"trailing bar", "a|", 100, {"a", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrap(c.text, c.width), c.lines);
    }
}
