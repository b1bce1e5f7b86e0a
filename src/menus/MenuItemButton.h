#pragma once
#include "engine/QelBase.h"
#include "engine/Vector3.h"
#include <string>

// A clickable button. (Only what the match-making screen uses so far: the
// drawing and the mouse handling belong to the menu widgets.)
class MenuItemButton : public QelBase {
public:
    MenuItemButton(float x, float y, float z, const std::string& caption);
    void setWidth(int newWidth) { width = newWidth; }
    // A hidden or disabled button cannot be clicked.
    void click();
    // The click flag, read and cleared.
    bool takeClicked();

    Vector3 position;
    std::string caption;
    int width = 0;
    bool bClicked = false;
};
