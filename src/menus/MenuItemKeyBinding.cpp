#include "menus/MenuItemKeyBinding.h"
#include "app/Global.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "render/FontQuad.h"

MenuItemKeyBinding::MenuItemKeyBinding(float x, float y, float z, const std::string& captionText,
                                       const std::string& hintText, int32_t* keyCode)
    : MenuItem(x, y, z, captionText, hintText), pKeyCode(keyCode)
{
}

MenuItemKeyBinding::~MenuItemKeyBinding() = default;

// Only the lowest code that went down counts; a disabled item still takes keys.
void MenuItemKeyBinding::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (!bHovered)
        return;
    int code = qel->pQelInput->getNewKey();
    if (code == 0 || code == DIK_ESCAPE)
        return;
    bind(code);
}

void MenuItemKeyBinding::bind(int code)
{
    Settings& s = global->settings;
    for (int32_t& binding : s.keyBindings)
        if (binding == code)
            binding = 0;
    if (s.chatKey == code)
        s.chatKey = 0;
    *pKeyCode = code;
}

// A code from outside the key slots (a damaged record) shows no name.
void MenuItemKeyBinding::renderValue(float x, float y, float z)
{
    int code = *pKeyCode;
    if (code < 0 || code >= QelInput::KEY_SLOTS)
        return;
    printOnItem(global->fontMedium, Vector3{x, y, z}, qel->pQelInput->keyNames[code], FONT_CENTRE_X | FONT_CENTRE_Y,
                colorCurrent, bShadow);
}
