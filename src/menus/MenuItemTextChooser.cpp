#include "menus/MenuItemTextChooser.h"
#include "engine/Qel.h"
#include "text/Language.h"
#include <algorithm>

MenuItemTextChooser::MenuItemTextChooser(float x, float y, float z, const std::string& captionText,
                                         const std::string& hintText, int* value, int minimumIn, int maximumIn,
                                         int firstTextIdIn)
    : MenuItemChooser(x, y, z, captionText, hintText, value, minimumIn, maximumIn, 1), firstTextId(firstTextIdIn)
{
}

// The value may come from a settings file and lie outside the limits until the
// first press clamps it; only the texts of the limits' range are ever read.
void MenuItemTextChooser::renderValue(float x, float y, float z)
{
    int shown = std::clamp(*pValue, minimum, std::max(minimum, maximum));
    printValue(x, y, z, qel->pLanguage->text(firstTextId + shown));
}
