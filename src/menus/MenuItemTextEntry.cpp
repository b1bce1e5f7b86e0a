#include "menus/MenuItemTextEntry.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "render/FontQuad.h"
#include <algorithm>
#include <cstring>

namespace {
// "!" to "}" in code order with a second apostrophe in the grave accent's
// place, then the space.
std::string typableCharacters()
{
    std::string chars;
    for (char c = '!'; c <= '}'; ++c)
        chars += c == '`' ? '\'' : c;
    return chars + ' ';
}
}

MenuItemTextEntry::MenuItemTextEntry(float x, float y, float z, const std::string& captionText,
                                     const std::string& hintText, char* buffer, int maxLengthIn)
    : MenuItem(x, y, z, captionText, hintText), allowedChars(typableCharacters()), maxLength(std::max(maxLengthIn, 0)),
      pBuffer(buffer)
{
    // The buffer holds at most maxLength characters and its zero: nothing
    // beyond it is read, however the buffer was left.
    text.assign(buffer, strnlen(buffer, static_cast<size_t>(maxLength)));
}

MenuItemTextEntry::~MenuItemTextEntry() = default;

void MenuItemTextEntry::type(char c)
{
    if (c == BACKSPACE) {
        if (!text.empty())
            text.pop_back();
        return;
    }
    if (static_cast<int>(text.size()) < maxLength && allowedChars.find(c) != std::string::npos)
        text += c;
    onCharacterTyped();
}

void MenuItemTextEntry::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    bCursorVisible = false;
    if (bDisabled || !bHovered)
        return;
    QelInput& input = *qel->pQelInput;
    if (char c = input.keyToAscii(input.getKeyWithRepeat()))
        type(c);
    std::memcpy(pBuffer, text.c_str(), text.size() + 1);
    bCursorVisible = static_cast<long long>(time * 8.0) % 2 == 0;
}

// Centred as if the underscore were always there, so the text stands still
// while the cursor blinks.
void MenuItemTextEntry::renderValue(float x, float y, float z)
{
    int width = pFont->measureText(text + "_").width;
    std::string shown = bCursorVisible ? text + "_" : text;
    printOnItem(pFont, Vector3{x - static_cast<float>(width / 2), y, z}, shown, FONT_LEFT | FONT_CENTRE_Y,
                colorCurrent, false);
}
