#pragma once
#include "menus/MenuItemButton.h"

// One of a group of buttons sharing an int of their owner: a click stores the
// radio's own value there, and the radio whose value it holds shows the mark.
class MenuItemRadio : public MenuItemButton {
public:
    MenuItemRadio(float x, float y, float z, const std::string& caption, const std::string& hint, int* target,
                  int value);
    ~MenuItemRadio() override;
    void render() override;
    void onClick() override;

    int* pTarget;
    int value;
};
