#pragma once
#include "menus/MenuItem.h"

// A check box that flips a bool of its owner on a press.
class MenuItemToggle : public MenuItem {
public:
    MenuItemToggle(float x, float y, float z, const std::string& caption, const std::string& hint, bool* value);
    ~MenuItemToggle() override;
    void tick(double time, double dt) override;
    void render() override;

    bool* pValue;
};
