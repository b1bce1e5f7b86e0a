#pragma once
#include "menus/MenuItem.h"
#include <string>

// A button: clicked by a mouse press while hovered or by its hotkey, either at
// once or after a "Yes" in a confirmation box when it has a confirmation text.
class MenuItemButton : public MenuItem {
public:
    MenuItemButton(float x, float y, float z, const std::string& caption, const std::string& hint);
    // A button without a hint whose frame style may be missing (then it has no
    // frame): for screens that also run without the menu graphics.
    MenuItemButton(float x, float y, float z, const std::string& caption);
    ~MenuItemButton() override;

    void tick(double time, double dt) override;
    // A click from code: the clicked flag, without the sound, unless the button
    // is hidden or disabled.
    void click();

    char hotkey = 0;
    std::string confirmTitle;
    std::string confirmText;
    // The confirmation's answer: 0 "Yes", anything else not.
    int confirmResult = -1;

private:
    void applyButtonStyle(bool bStyleMustExist);
    bool isTriggered();
    void openConfirmation();
};
