#pragma once
#include <cstdint>
#include <string>

class FontQuad;
class GUIstyledElement;

// A style table: turns a style code into the three frames of a styled element.
// Nothing in the program asks a theme for a style, and the catalogue registers
// none of the style images, so the tables are inert; the eight settings have
// no reader.
class GUItheme {
public:
    GUItheme(int first, int second, int third, int border, FontQuad* font);
    virtual ~GUItheme();
    virtual void setStyle(GUIstyledElement& element, unsigned style) = 0;

    int32_t settings[7];
    FontQuad* pFont;
};

// Replaces the element's frames by frames of the named style texture (it must
// be registered): A on sub-image 1, C on sub-image 0, B on sub-image 2, each
// with the element's borders.
void makeStyleFrames(GUIstyledElement& element, const std::string& styleTexture);
