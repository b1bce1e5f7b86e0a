#pragma once
#include "menus/MenuItemChooser.h"

// A chooser that shows its value as a text of the text table: the text of id
// firstTextId + value in the current language.
class MenuItemTextChooser : public MenuItemChooser {
public:
    MenuItemTextChooser(float x, float y, float z, const std::string& caption, const std::string& hint, int* value,
                        int minimum, int maximum, int firstTextId);
    void renderValue(float x, float y, float z) override;

    int firstTextId;
};
