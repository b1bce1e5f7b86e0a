/*
 * Shows a greeting with the current profile's name and a smaller hint line below it. Each tick
 * rebuilds the greeting text and colours it by whether the mouse is over the area under it. A
 * press there adds the players screen, and an empty name adds the name-entry screen. The hint
 * label is added as a child and is not kept in a field.
 */
#include "menus/PlayerPanel.h"
#include "text/TextIds.h"
#include "app/Global.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/Utilities.h"
#include "menus/ContextEnterName.h"
#include "menus/ContextPlayers.h"
#include "menus/MenuItem.h"
#include "menus/ScreenLayout.h"
#include "render/TextLabel.h"
#include <cstring>

namespace {
constexpr int ALIGN_GREETING = 0x105;
constexpr int ALIGN_HINT = 5;
constexpr float GREETING_DROP = 250.0f;
constexpr float HINT_DROP = 280.0f;
}

PlayerPanel::PlayerPanel()
{
    // With the origin at the screen centre, half the height is the top edge. On a screen 600 high,
    // top is 300, so the greeting sits at y 50 and the hint at y 20.
    float top = ScreenLayout::screenHeight() / 2;
    pGreeting = ScreenLayout::makePlainLabel(0.0f, top - GREETING_DROP, "", ScreenLayout::FONT_MEDIUM,
                                             MenuItem::COLOR_NORMAL, ALIGN_GREETING);
    addChild(pGreeting);
    addChild(ScreenLayout::makePlainLabel(0.0f, top - HINT_DROP, ScreenLayout::text(textid::CLICKTOCHANGEPLAYERS),
                                          ScreenLayout::FONT_SMALL, MenuItem::COLOR_DISABLED, ALIGN_HINT));
}

PlayerPanel::~PlayerPanel() = default;

bool PlayerPanel::isHovered() const
{
    // The box is x from -100 (inclusive) to 100 (exclusive) and y from 36 below the greeting
    // (exclusive) up to its line (inclusive). With the line at 50, y must be above 14 and at most
    // 50.
    const Vector3& mouse = qel->currentContext->mousePosition;
    float line = pGreeting->position.y;
    return mouse.x >= -HIT_HALF_WIDTH && mouse.x < HIT_HALF_WIDTH && mouse.y > line - HIT_DEPTH && mouse.y <= line;
}

void PlayerPanel::tick(double time, double dt)
{
    ProfileData& profile = global->profileManager.current();
    // The name is a fixed char array that may fill it without a terminator, so strnlen bounds the
    // length by the array's size.
    std::string name(profile.profileName, strnlen(profile.profileName, sizeof profile.profileName));
    pGreeting->text = formatString(ScreenLayout::text(textid::HELLO).c_str(), name.c_str());
    // Base ticking runs after the greeting text for this frame is set.
    QelBase::tick(time, dt);
    bool bHovered = isHovered();
    pGreeting->color = bHovered ? MenuItem::COLOR_HOVER : MenuItem::COLOR_NORMAL;
    if (bHovered && qel->pQelInput->isMouseButtonPressed())
        global->contextManager->addContext(new ContextPlayers);
    // The unnamed-profile flag is rewritten on every tick: 1 for an empty name, 0 otherwise.
    global->settings.bUnnamedProfile = name.empty() ? 1 : 0;
    if (name.empty())
        global->contextManager->addContext(new ContextEnterName(false));
}
