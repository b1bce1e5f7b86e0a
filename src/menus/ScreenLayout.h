#pragma once
#include "engine/Vector3.h"
#include <string>

class Context;
class MenuItemCloseButton;
class Sound;
class TextLabel;

// The common places and pieces of the front-end screens, in screen units with
// the origin at the centre and y up.
namespace ScreenLayout {
// A text of the current language.
std::string text(int id);
float screenWidth();
float screenHeight();
// The OK, Back or Quit button's place at the bottom left.
Vector3 bottomLeft();
// A screen's title: large, white, centred at 50 units below the top edge.
TextLabel* makeTitle(const std::string& title);
// A label without a drop shadow.
TextLabel* makePlainLabel(float x, float y, const std::string& text, int fontSize, unsigned colour, int alignment);
// An OK, Done or Back button, 160 wide, without a hint.
MenuItemCloseButton* makeCloseButton(const Vector3& at, const std::string& caption);
// Draws the context just below a dialog on the stack, so that it stays visible.
void renderScreenBeneath(const Context& dialog);
// A sound the catalogue must have.
Sound* sound(const char* name);

enum { FONT_SMALL, FONT_MEDIUM, FONT_LARGE };
constexpr int ALIGN_CENTRE_BOTH = 0x15;
}
