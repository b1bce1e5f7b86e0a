/*
 * Maps every style code from 1 to 11 onto one of two style textures. Code 1 is the invisible style
 * and all others share the generic minimal one.
 */
#include "menus/GUIthemeMinimal.h"
#include "engine/ErrorManager.h"

namespace {
constexpr unsigned LAST_STYLE = 11;
constexpr unsigned INVISIBLE = 1;
}

GUIthemeMinimal::GUIthemeMinimal(FontQuad* font) : GUItheme(10, 1, 0, 3, font) {}

GUIthemeMinimal::~GUIthemeMinimal() = default;

void GUIthemeMinimal::setStyle(GUIstyledElement& element, unsigned style)
{
    // Codes above 11 end the program. Code 0 returns before any frame is touched.
    if (style > LAST_STYLE)
        fatalError("GUIthemeMinimal::setStyle", "Unhandled style");
    if (style == 0)
        return;
    makeStyleFrames(element, style == INVISIBLE ? "gui-invisible" : "gui-minimal-generic");
}
