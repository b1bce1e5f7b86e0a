#include "menus/MenuItemButton.h"

MenuItemButton::MenuItemButton(float x, float y, float z, const std::string& captionIn)
    : position{x, y, z}, caption(captionIn)
{
}

void MenuItemButton::click()
{
    if (!bHidden && !bDisabled)
        bClicked = true;
}

bool MenuItemButton::takeClicked()
{
    bool bWas = bClicked;
    bClicked = false;
    return bWas;
}
