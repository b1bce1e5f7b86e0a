/*
 * Prepares the markup, wraps it with breakLines measuring marked text in the given font, and makes
 * one TextLine child per line. Each line starts in the colour that the previous line ended in.
 */
#include "render/TextBox.h"
#include "render/FontQuad.h"
#include "render/TextLine.h"
#include <algorithm>

TextBox::TextBox(std::string_view text, FontQuad* font, int boxWidth, int spacing, TextOrigin origin)
    : lineSpacing(spacing < 0 ? font->maxHeight : spacing)
{
    std::string prepared = ColourMarkup::prepare(text, origin);
    auto measure = [font](std::string_view piece) { return font->measureMarkedText(std::string(piece)).width; };
    std::vector<std::string> lines = breakLines(prepared, boxWidth, measure);
    UColor colour = ColourMarkup::OWNER_COLOUR;
    for (const std::string& line : lines) {
        auto* textLine = new TextLine(line, font, colour);
        addChild(textLine);
        colour = textLine->endColour;
        width = std::max(width, textLine->width);
    }
    if (!lines.empty())
        height = static_cast<int>(lines.size() - 1) * lineSpacing + font->maxHeight;
}
