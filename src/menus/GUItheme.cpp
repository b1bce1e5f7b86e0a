#include "menus/GUItheme.h"

GUItheme::GUItheme(int first, int second, int third, int border, FontQuad* font)
    : settings{first, second, third, border, border, border, border}, pFont(font)
{
}

GUItheme::~GUItheme() = default;
