#include "menus/GUIthemeMinimal.h"

GUIthemeMinimal::GUIthemeMinimal(FontQuad* font) : GUItheme(10, 1, 0, 3, font) {}

GUIthemeMinimal::~GUIthemeMinimal() = default;
