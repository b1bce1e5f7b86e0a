#pragma once
#include "menus/MenuItem.h"
#include <string>

// A one-line text field: while hovered (or forced to count as hovered) typed
// characters are appended, backspace removes the last one, and a blinking
// underscore marks the end. The text is mirrored into the creator's buffer.
class MenuItemTextEntry : public MenuItem {
public:
    static constexpr char BACKSPACE = 8;

    // buffer must hold maxLength + 1 bytes; its text is the starting text.
    MenuItemTextEntry(float x, float y, float z, const std::string& caption, const std::string& hint, char* buffer,
                      int maxLength);
    ~MenuItemTextEntry() override;
    void tick(double time, double dt) override;
    void renderValue(float x, float y, float z) override;
    // After every typed character but backspace, taken or not.
    virtual void onCharacterTyped() {}

    // The space and "!" to "}" except the grave accent.
    std::string allowedChars;
    std::string text;
    int maxLength;
    char* pBuffer;
    bool bCursorVisible = false;

private:
    void type(char c);
};
