#pragma once
#include "engine/QelBase.h"
#include "engine/UColor.h"
#include "render/ColourMarkup.h"
#include <string_view>

class FontQuad;

// One line of text split at its colour markers: the children are its
// TextSegments in order.
class TextLine : public QelBase {
public:
    // colour is the colour before the first marker (1: the owner's colour).
    TextLine(std::string_view line, FontQuad* font, UColor colour, TextOrigin origin = TextOrigin::PROGRAM);

    int width = 0;
    // The colour in effect after the last marker of the line.
    UColor endColour = ColourMarkup::OWNER_COLOUR;
};
