/*
 * Prepares outside text for writing down: escaped turns control bytes and backslashes into escapes
 * for the log, and stripped drops control bytes for the screen, both within maxLength bytes.
 */
#include "engine/OutsideText.h"
#include "engine/Utilities.h"

namespace {
bool isControlByte(char c)
{
    auto b = static_cast<unsigned char>(c);
    return b < 32 || b == 127;
}
}

namespace OutsideText {
std::string escaped(const std::string& text, size_t maxLength)
{
    std::string out;
    for (size_t i = 0; i < text.size() && i < maxLength; ++i) {
        if (isControlByte(text[i]))
            out += formatString("\\x%02x", static_cast<unsigned char>(text[i]));
        else if (text[i] == '\\')
            out += "\\\\";
        else
            out += text[i];
    }
    // Example: a 5-byte text with maxLength 3 gives its first 3 bytes, escaped, then "...";
    // stripped adds no such mark.
    if (text.size() > maxLength)
        out += "...";
    return out;
}

std::string stripped(const std::string& text, size_t maxLength)
{
    std::string out;
    for (size_t i = 0; i < text.size() && i < maxLength; ++i)
        if (!isControlByte(text[i]))
            out += text[i];
    return out;
}
}
