/*
 * Maps style codes 1 to 11 onto their own style textures through STYLE_TEXTURES. Tab codes first
 * replace the element's borders.
 */
#include "menus/GUIthemeStandard.h"
#include "engine/ErrorManager.h"
#include "menus/GUIstyledElement.h"
#include <iterator>

namespace {
// Style code -> style texture; code 0 has none.
const char* const STYLE_TEXTURES[] = {
    nullptr,
    "gui-invisible",
    "gui-standard-generic",
    "gui-standard-thickframe",
    "gui-standard-thinframe",
    "gui-standard-groove",
    "gui-standard-panel-bevelinner",
    "gui-standard-editbox",
    "gui-standard-button",
    "gui-standard-button-nogroove",
    "gui-standard-tab",
    "gui-standard-tab-selected",
};
constexpr unsigned THICK_FRAME = 3;
constexpr unsigned FIRST_TAB = 10;
constexpr int TAB_BORDERS[4] = {10, 5, 5, 10};
}

GUIthemeStandard::GUIthemeStandard(FontQuad* font) : GUItheme(20, 3, 1, 5, font) {}

GUIthemeStandard::~GUIthemeStandard() = default;

void GUIthemeStandard::setStyle(GUIstyledElement& element, unsigned style)
{
    // The table has 12 entries, so valid codes are 0 to 11.
    if (style >= std::size(STYLE_TEXTURES))
        fatalError("GUIthemeStandard::setStyle", "Unhandled style");
    if (style == 0)
        return;
    // Only codes 10 and 11 set the tab borders. They are copied before the frames are built, so
    // the frames take them.
    if (style >= FIRST_TAB)
        std::copy(std::begin(TAB_BORDERS), std::end(TAB_BORDERS), element.borders);
    makeStyleFrames(element, STYLE_TEXTURES[style]);
    // This changes the theme's own setting and not the element's. Every element given the thick
    // frame rewrites it, and it stays set for all later styles.
    if (style == THICK_FRAME)
        settings[2] = 2;
}
