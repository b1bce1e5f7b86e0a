#pragma once
#include "engine/QelBase.h"
#include "engine/UColor.h"
#include <string>

class FontQuad;

// A run of text in one colour, measured with its font. The colour 1 stands for
// the owner's own colour.
class TextSegment : public QelBase {
public:
    TextSegment(const std::string& text, FontQuad* font, UColor colour);

    std::string text;
    int width = 0;
    UColor colour = 1;
};
