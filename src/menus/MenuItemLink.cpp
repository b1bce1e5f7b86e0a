/*
 * A click runs the plain button's handling, copies target into the global record and raises the
 * context manager's quit flag.
 */
#include "menus/MenuItemLink.h"
#include "app/Global.h"
#include "engine/ContextManager.h"

MenuItemLink::MenuItemLink(float x, float y, float z, const std::string& captionText, const std::string& hintText)
    : MenuItemButton(x, y, z, captionText, hintText)
{
}

MenuItemLink::~MenuItemLink() = default;

void MenuItemLink::onClick()
{
    MenuItemButton::onClick();
    global->linkToOpen = target;
    global->contextManager->bQuit = true;
}
