#pragma once
#include "engine/QelBase.h"
#include "render/ColourMarkup.h"
#include <string>
#include <string_view>
#include <vector>

class FontQuad;

// A text wrapped to a width: its children are the TextLines in order. Lines
// break at spaces, and at every '|'; a word wider than the box stands alone on
// its line. A colour set on one line carries over to the next.
class TextBox : public QelBase {
public:
    // A lineSpacing below 0 means the font's height.
    TextBox(std::string_view text, FontQuad* font, int width, int lineSpacing,
            TextOrigin origin = TextOrigin::PROGRAM);

    // The lines of a text for a box width; measure gives the width of a text
    // with its colour markers skipped. The space or '|' at a break is dropped.
    template <class MeasureMarked>
    static std::vector<std::string> breakLines(std::string_view text, int width, MeasureMarked measure);

    int width = 0;
    int height = 0;
    int lineSpacing = 0;

private:
    // Where the first line of text ends, for breakLines.
    template <class MeasureMarked>
    static size_t findBreak(const std::string& text, int width, MeasureMarked& measure);
};

template <class MeasureMarked>
std::vector<std::string> TextBox::breakLines(std::string_view text, int width, MeasureMarked measure)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    // The appended space ends the last line like any other break.
    std::string rest(text);
    rest += ' ';
    while (!rest.empty()) {
        size_t cut = findBreak(rest, width, measure);
        lines.push_back(rest.substr(0, cut));
        rest.erase(0, cut + 1);
    }
    return lines;
}

template <class MeasureMarked>
size_t TextBox::findBreak(const std::string& text, int width, MeasureMarked& measure)
{
    const size_t none = std::string::npos;
    size_t accepted = none;
    for (;;) {
        size_t from = accepted == none ? 0 : accepted + 1;
        size_t bar = text.find(ColourMarkup::LINE_BREAK, from);
        size_t space = text.find(' ', from);
        size_t candidate = (bar != none && (space == none || bar < space)) ? bar : space;
        if (candidate == none)
            return text.size() - 1;
        if (measure(std::string_view(text).substr(0, candidate)) > width)
            return (accepted != none && accepted > 0) ? accepted : candidate;
        if (text[candidate] == ColourMarkup::LINE_BREAK)
            return candidate;
        accepted = candidate;
    }
}
