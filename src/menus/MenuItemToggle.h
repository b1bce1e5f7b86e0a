#pragma once
#include "menus/MenuItem.h"
#include <cstdint>

// A check box that flips a bool of its owner on a press, or a flag byte (0 or
// 1) of a record, written as a byte.
class MenuItemToggle : public MenuItem {
public:
    MenuItemToggle(float x, float y, float z, const std::string& caption, const std::string& hint, bool* value);
    MenuItemToggle(float x, float y, float z, const std::string& caption, const std::string& hint,
                   uint8_t* flagByte);
    ~MenuItemToggle() override;
    void tick(double time, double dt) override;
    void render() override;

    bool isOn() const;

    bool* pValue = nullptr;
    uint8_t* pFlagByte = nullptr;

private:
    void flip();
};
