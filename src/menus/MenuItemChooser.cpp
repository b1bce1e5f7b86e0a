/*
 * A numeric spinner over an int owned by the caller. A press on the left or right arrow zone steps
 * the value by step, clamps it to minimum..maximum and plays the click. While hovered, render
 * draws the arrows that still have room to move, and renderValue prints the value in the centre.
 * The pointed-to int must outlive the item, because tick and render read it on every call.
 */
#include "menus/MenuItemChooser.h"
#include "app/Global.h"
#include "engine/Context.h"
#include "render/FontQuad.h"

MenuItemChooser::MenuItemChooser(float x, float y, float z, const std::string& captionText,
                                 const std::string& hintText, int* value, int minimumIn, int maximumIn, int stepIn)
    : MenuItem(x, y, z, captionText, hintText), pValue(value), minimum(minimumIn), maximum(maximumIn), step(stepIn)
{
}

MenuItemChooser::~MenuItemChooser() = default;

bool MenuItemChooser::isNearLocalPoint(float localX, const Vector3& mouse)
{
    Vector3 zone;
    local2world(zone, Vector3{localX, 0.0f, 0.0f});
    // The zones are circles of ARROW_ZONE_RADIUS around a local x on the bar's centre line.
    return zone.distanceSquared(mouse) < ARROW_ZONE_RADIUS * ARROW_ZONE_RADIUS;
}

// Both zones are tested, so on a bar too narrow to keep them apart one press
// moves the value down and up again.
void MenuItemChooser::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (bDisabled || !bHovered || !mouseButtonWentDown())
        return;
    const Vector3 mouse = tickingContext()->mousePosition;
    // The zones sit ARROW_ZONE_INSET in from each end of the frame.
    float inset = frameWidth() / 2 - ARROW_ZONE_INSET;
    if (isNearLocalPoint(-inset, mouse))
        *pValue -= step;
    if (isNearLocalPoint(inset, mouse))
        *pValue += step;
    // The clamp runs after stepping, so an oversized step stops at the limit rather than wrapping.
    if (*pValue < minimum)
        *pValue = minimum;
    if (*pValue > maximum)
        *pValue = maximum;
    // The click sounds on any hovered press, even away from the arrows or when the value is
    // already at a limit.
    onClick();
}

void MenuItemChooser::render()
{
    MenuItem::render();
    // Arrows show only while the hover fade is above zero, and they share its alpha.
    if (bHidden || bDisabled || hoverFade <= 0.0)
        return;
    UColor arrowColor = (colorHover & 0x00FFFFFFu) | (hoverAlpha() << 24);
    float inset = frameWidth() / 2 - ARROW_INSET;
    FontQuad& font = *global->fontMedium;
    // Each arrow hides once the value reaches its limit.
    if (*pValue > minimum)
        font.print(position.x - inset, position.y, position.z, arrowColor, std::string(1, SYMBOL_LEFT_ARROW),
                   FONT_LEFT | FONT_CENTRE_Y);
    if (*pValue < maximum)
        font.print(position.x + inset, position.y, position.z, arrowColor, std::string(1, SYMBOL_RIGHT_ARROW),
                   FONT_RIGHT | FONT_CENTRE_Y);
}

// The value is printed as decimal text at the point render passes, which is the item's centre.
void MenuItemChooser::renderValue(float x, float y, float z) { printValue(x, y, z, std::to_string(*pValue)); }

void MenuItemChooser::printValue(float x, float y, float z, const std::string& text)
{
    printOnItem(global->fontMedium, Vector3{x, y, z}, text, FONT_CENTRE_X | FONT_CENTRE_Y, colorCurrent, bShadow);
}
