/*
 * Each segment's width is measured once, with the font, at construction.
 */
#include "render/TextSegment.h"
#include "render/FontQuad.h"

TextSegment::TextSegment(const std::string& text, FontQuad* font, UColor colour)
    : text(text), width(font->measureText(text).width), colour(colour)
{
}
