/*
 * A click writes this radio's value into the shared int; render draws the mark while the int
 * equals that value.
 */
#include "menus/MenuItemRadio.h"

MenuItemRadio::MenuItemRadio(float x, float y, float z, const std::string& captionText, const std::string& hintText,
                             int* target, int valueIn)
    : MenuItemButton(x, y, z, captionText, hintText), pTarget(target), value(valueIn)
{
    setWidth(50);
    captionLocation = CAPTION_RIGHT;
}

MenuItemRadio::~MenuItemRadio() = default;

void MenuItemRadio::onClick()
{
    MenuItemButton::onClick();
    *pTarget = value;
}

void MenuItemRadio::render()
{
    MenuItemButton::render();
    // Hidden radios draw no mark; radios that share one value all show it together.
    if (!bHidden && *pTarget == value)
        renderCheckMark(pFont);
}
