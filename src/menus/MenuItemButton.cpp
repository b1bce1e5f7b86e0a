/*
 * A button built on MenuItem with its own frame style and centred caption. Each tick checks for a
 * trigger: a press while hovered, or the hotkey. A trigger calls onClick at once, or opens a
 * Yes/No box when a confirmation title or text is set. That box answers through confirmResult, and
 * a tick that finds it at 0 then clicks once.
 */
#include "menus/MenuItemButton.h"
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menus/ContextMessageBox.h"
#include "text/Language.h"
#include "text/TextIds.h"

MenuItemButton::MenuItemButton(float x, float y, float z, const std::string& captionText, const std::string& hintText)
    : MenuItem(x, y, z, captionText, hintText)
{
    applyButtonStyle(true);
}

MenuItemButton::MenuItemButton(float x, float y, float z, const std::string& captionText)
    : MenuItem(x, y, z, captionText, "", false)
{
    applyButtonStyle(false);
}

MenuItemButton::~MenuItemButton() = default;

void MenuItemButton::applyButtonStyle(bool bStyleMustExist)
{
    // This replaces the edit-box frames the base constructor built.
    setFrameStyle(findStyle("gui-game-button", bStyleMustExist), 25, 0, 0, 25);
    setWidth(256);
    captionLocation = CAPTION_ON;
}

void MenuItemButton::click()
{
    if (!bHidden && !bDisabled)
        bClicked = true;
}

bool MenuItemButton::isTriggered()
{
    // Mouse presses are tested only while hovered. The hotkey is tested wherever the pointer is.
    if (bHovered && mouseButtonWentDown())
        return true;
    const QelInput& input = *qel->pQelInput;
    // A hotkey of 0 turns key triggering off. Only a key newly pressed this tick counts.
    return hotkey != 0 && input.keyToAscii(input.getNewKey()) == hotkey;
}

void MenuItemButton::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (!bDisabled && isTriggered()) {
        // Either text alone is enough to ask for confirmation.
        if (confirmTitle.empty() && confirmText.empty())
            onClick();
        else
            openConfirmation();
    }
    // The answer is polled every tick. Resetting it to -1 makes one Yes give exactly one click.
    if (confirmResult == 0) {
        onClick();
        confirmResult = -1;
    }
}

void MenuItemButton::openConfirmation()
{
    const Language& texts = *qel->pLanguage;
    ContextMessageBox* box =
        ContextMessageBox::create(confirmTitle, confirmText, texts.text(textid::YES), texts.text(textid::NO), &confirmResult);
    global->contextManager->addContext(box);
}
