/*
 * Each constructor sets one of two pointers and leaves the other null. isOn and flip work through
 * whichever is set, tick flips it on a new press over an enabled item, and render adds the mark
 * while it is on.
 */
#include "menus/MenuItemToggle.h"
#include "app/Global.h"

MenuItemToggle::MenuItemToggle(float x, float y, float z, const std::string& captionText, const std::string& hintText,
                               bool* value)
    : MenuItem(x, y, z, captionText, hintText), pValue(value)
{
    setWidth(50);
}

MenuItemToggle::MenuItemToggle(float x, float y, float z, const std::string& captionText,
                               const std::string& hintText, uint8_t* flagByte)
    : MenuItem(x, y, z, captionText, hintText), pFlagByte(flagByte)
{
    setWidth(50);
}

MenuItemToggle::~MenuItemToggle() = default;

// With both pointers null the box reads as off and flip changes nothing.
bool MenuItemToggle::isOn() const { return pValue ? *pValue : pFlagByte && *pFlagByte != 0; }

void MenuItemToggle::flip()
{
    // A nonzero byte other than 1 also counts as on, and it flips to 0.
    if (pValue)
        *pValue = !*pValue;
    else if (pFlagByte)
        *pFlagByte = *pFlagByte != 0 ? 0 : 1;
}

// One press flips the value once, however many buttons went down together.
void MenuItemToggle::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (!bHovered || !mouseButtonWentDown() || bDisabled)
        return;
    flip();
    // onClick runs after the flip, so it sees the new value.
    onClick();
}

void MenuItemToggle::render()
{
    MenuItem::render();
    if (!bHidden && isOn())
        renderCheckMark(global->fontMedium);
}
