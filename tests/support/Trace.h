#pragma once
#include <string>
#include <vector>

// A trace of notes as one line, separated by blanks, for comparing with a
// table's expected text.
inline std::string joinTrace(const std::vector<std::string>& notes)
{
    std::string text;
    for (const std::string& note : notes) {
        if (!text.empty())
            text += ' ';
        text += note;
    }
    return text;
}
