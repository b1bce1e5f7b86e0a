#pragma once
#include "menus/MenuItemButton.h"
#include <string>

// A button that ends the program and has a document or web page opened once
// the program has closed.
class MenuItemLink : public MenuItemButton {
public:
    MenuItemLink(float x, float y, float z, const std::string& caption, const std::string& hint);
    ~MenuItemLink() override;
    void onClick() override;

    // A file path or web address, set by the creator.
    std::string target;
};
