#include "menus/MenuItemToggle.h"
#include "app/Global.h"

MenuItemToggle::MenuItemToggle(float x, float y, float z, const std::string& captionText, const std::string& hintText,
                               bool* value)
    : MenuItem(x, y, z, captionText, hintText), pValue(value)
{
    setWidth(50);
}

MenuItemToggle::~MenuItemToggle() = default;

// One press flips the value once, however many buttons went down together.
void MenuItemToggle::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (!bHovered || !mouseButtonWentDown() || bDisabled)
        return;
    *pValue = !*pValue;
    onClick();
}

void MenuItemToggle::render()
{
    MenuItem::render();
    if (!bHidden && *pValue)
        renderCheckMark(global->fontMedium);
}
