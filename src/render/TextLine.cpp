/*
 * Prepares one line's markup and splits it into colour runs, starting from the given colour and
 * writing the last colour into endColour. Each run becomes a TextSegment child, and their widths
 * are summed into width.
 */
#include "render/TextLine.h"
#include "render/TextSegment.h"

TextLine::TextLine(std::string_view line, FontQuad* font, UColor colour, TextOrigin origin)
{
    std::string text = ColourMarkup::prepare(line, origin);
    for (const ColourMarkup::Run& run : ColourMarkup::split(text, colour, endColour)) {
        auto* segment = new TextSegment(run.text, font, run.colour);
        addChild(segment);
        width += segment->width;
    }
}
