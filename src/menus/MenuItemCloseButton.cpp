/*
 * Runs the plain button's click handling, then marks whichever context is on top of the stack as
 * done.
 */
#include "menus/MenuItemCloseButton.h"
#include "app/Global.h"
#include "engine/ContextManager.h"

MenuItemCloseButton::MenuItemCloseButton(float x, float y, float z, const std::string& captionText,
                                         const std::string& hintText)
    : MenuItemButton(x, y, z, captionText, hintText)
{
}

MenuItemCloseButton::~MenuItemCloseButton() = default;

void MenuItemCloseButton::onClick()
{
    MenuItemButton::onClick();
    // With an empty stack nothing is ended.
    if (Context* top = global->contextManager->getTop())
        top->bDone = true;
}
