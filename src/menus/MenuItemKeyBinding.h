#pragma once
#include "menus/MenuItem.h"
#include <cstdint>

// A control's key: shows the name of the input code bound to it and, while the
// pointer is over it, takes the next key that goes down as the new binding.
// Escape stays the in-game menu's and is never taken.
class MenuItemKeyBinding : public MenuItem {
public:
    MenuItemKeyBinding(float x, float y, float z, const std::string& caption, const std::string& hint,
                       int32_t* keyCode);
    ~MenuItemKeyBinding() override;
    void tick(double time, double dt) override;
    void renderValue(float x, float y, float z) override;

    int32_t* pKeyCode;

private:
    // A code bound twice would fire two controls: every other binding holding
    // it, in both key sets and the chat key, is cleared first.
    void bind(int code);
};
