#pragma once
#include "engine/UColor.h"
#include <string>
#include <string_view>
#include <vector>

// Where a text comes from. The program's own texts are trusted: bad markup in
// them is a fault of the program and fatal. Texts from outside (player names,
// chat, network messages) are cleaned first: bad markup is shown as plain text.
enum class TextOrigin { PROGRAM, OUTSIDE };

// Colour changes inside a text: the byte 0x1E followed by an eight-character
// field, "{RRGGBB}", switches what follows to the opaque colour 0xFFRRGGBB;
// "{000001}" gives 1, which stands for the owner's own colour. A '|' in a text
// forces a line break where the text is wrapped.
class ColourMarkup {
public:
    static constexpr char MARKER = 0x1E;
    static constexpr int FIELD_LENGTH = 8;
    static constexpr UColor OWNER_COLOUR = 1;
    static constexpr char LINE_BREAK = '|';

    // A run of text in one colour.
    struct Run {
        std::string text;
        UColor colour = OWNER_COLOUR;
        bool operator==(const Run&) const = default;
    };

    // The non-empty runs of one line, starting in the given colour; endColour
    // receives the colour in effect after the last marker. A field that cannot
    // be read is fatal; a field cut short by the end of the line is read as far
    // as it goes, never beyond.
    static std::vector<Run> split(std::string_view line, UColor colour, UColor& endColour);
    // Reads a field the way "{%08x}" does: a brace, then a hexadecimal number of
    // up to eight characters; the closing brace is not checked. The colour is
    // made opaque unless it is the owner's colour.
    static bool readField(std::string_view field, UColor& colour);
    // Exactly a brace, six hexadecimal digits and a brace.
    static bool isWellFormed(std::string_view field);
    // The text with every marker that is not followed by a well-formed field
    // taken out; what followed such a marker stays as plain text.
    static std::string clean(std::string_view text);
    // Cleans a text from outside; the program's own texts are returned as they are.
    static std::string prepare(std::string_view text, TextOrigin origin);
};
