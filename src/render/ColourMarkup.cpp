/*
 * Splits text lines into runs of one colour at marker bytes, reads the colour fields, and strips
 * malformed markup from outside text. Every field that clean keeps can be read by readField, so
 * cleaned text never reaches the fatal error in split.
 */
#include "render/ColourMarkup.h"
#include "engine/ErrorManager.h"
#include "engine/Utilities.h"
#include <cctype>
#include <cstdio>

std::vector<ColourMarkup::Run> ColourMarkup::split(std::string_view line, UColor colour, UColor& endColour)
{
    std::vector<Run> runs;
    std::string_view rest = line;
    while (!rest.empty()) {
        size_t marker = rest.find(MARKER);
        std::string_view before = rest.substr(0, marker);
        if (!before.empty())
            runs.push_back({std::string(before), colour});
        if (marker == std::string_view::npos)
            break;
        rest.remove_prefix(marker + 1);
        // Near the end of the line the field can be shorter than eight characters.
        std::string_view field = rest.substr(0, FIELD_LENGTH);
        rest.remove_prefix(field.size());
        if (!readField(field, colour))
            fatalError("TextLine::TextLine",
                       formatString("Couldn't extract markup from line '%s'", std::string(field).c_str()));
    }
    // Passing the final colour out lets the next line continue in it.
    endColour = colour;
    return runs;
}

bool ColourMarkup::readField(std::string_view field, UColor& colour)
{
    // A bounded copy, so that the reading stops at the field's end.
    std::string bounded(field.substr(0, FIELD_LENGTH));
    unsigned int value = 0;
    if (std::sscanf(bounded.c_str(), "{%08x}", &value) != 1)
        return false;
    // {0000ff} gives 0xFF0000FF; only the owner value 1 keeps its zero alpha.
    colour = value == OWNER_COLOUR ? OWNER_COLOUR : (value | 0xFF000000u);
    return true;
}

bool ColourMarkup::isWellFormed(std::string_view field)
{
    if (field.size() < FIELD_LENGTH || field[0] != '{' || field[FIELD_LENGTH - 1] != '}')
        return false;
    for (int i = 1; i < FIELD_LENGTH - 1; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(field[i])))
            return false;
    return true;
}

std::string ColourMarkup::clean(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // A marker without a well-formed field is dropped while the characters after it are copied. A
    // good field is copied whole and skipped: i += 8 plus the loop step passes both marker and
    // field.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != MARKER) {
            out += text[i];
            continue;
        }
        std::string_view field = text.substr(i + 1, FIELD_LENGTH);
        if (!isWellFormed(field))
            continue;
        out += MARKER;
        out += field;
        i += FIELD_LENGTH;
    }
    return out;
}

std::string ColourMarkup::prepare(std::string_view text, TextOrigin origin)
{
    return origin == TextOrigin::OUTSIDE ? clean(text) : std::string(text);
}
