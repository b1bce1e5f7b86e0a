#include "menus/GUIthemeStandard.h"

GUIthemeStandard::GUIthemeStandard(FontQuad* font) : GUItheme(20, 3, 1, 5, font) {}

GUIthemeStandard::~GUIthemeStandard() = default;
