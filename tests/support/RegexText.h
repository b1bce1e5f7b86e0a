#pragma once
#include <string>

// The text as a regular expression that matches it literally, for the messages
// that death tests expect.
inline std::string literalRegex(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            out += '\\';
        out += c;
    }
    return out;
}
