#pragma once
#include <cstdint>

class FontQuad;

// A style table: turns a style code into the frame skins of a styled element.
// The eight settings have no reader in the program.
class GUItheme {
public:
    GUItheme(int first, int second, int third, int border, FontQuad* font);
    virtual ~GUItheme();

    int32_t settings[7];
    FontQuad* pFont;
};
