#pragma once
#include "menus/MenuItemButton.h"

// The OK, Done and Back button: its click also ends the top screen of the
// context stack, which is the screen holding it.
class MenuItemCloseButton : public MenuItemButton {
public:
    MenuItemCloseButton(float x, float y, float z, const std::string& caption, const std::string& hint);
    ~MenuItemCloseButton() override;
    void onClick() override;
};
