/*
 * Static helpers over ScreenLayout for the settings screens. A screen is first prepared, then
 * given a title, buttons and page text as children, then pushed onto the context stack with
 * openScreen. The next button mirrors the close button across the vertical centre line. The
 * check-box flag helper hands out a byte's address unchanged.
 */
#include "menus/SettingsScreenLayout.h"
#include "app/Global.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "menus/MenuItemCloseButton.h"
#include "menus/MessageViewer.h"
#include "menus/ScreenLayout.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/TextLabel.h"
#include "text/Language.h"

namespace {
// The same width as the close button, so the two corner buttons match.
constexpr int CORNER_BUTTON_WIDTH = 160;
}

// Compilation fails unless a bool occupies exactly one byte, the size of the flag bytes.
static_assert(sizeof(bool) == sizeof(uint8_t));

std::string SettingsScreenLayout::text(int id) { return ScreenLayout::text(id); }

float SettingsScreenLayout::halfWidth() { return ScreenLayout::screenWidth() / 2.0f; }

float SettingsScreenLayout::halfHeight() { return ScreenLayout::screenHeight() / 2.0f; }

void SettingsScreenLayout::prepareScreen(Context& screen)
{
    // The screen is deleted once done and drawn over the shared menu background layer.
    screen.bDeleteWhenDone = true;
    screen.pUnderLayer = global->menuBackground;
}

void SettingsScreenLayout::addTitle(Context& screen, int textId) { screen.addChild(ScreenLayout::makeTitle(text(textId))); }

MenuItemButton* SettingsScreenLayout::addCloseButton(Context& screen, int textId)
{
    MenuItemButton* button = ScreenLayout::makeCloseButton(ScreenLayout::bottomLeft(), text(textId));
    screen.addChild(button);
    return button;
}

// Across from the close button, at the bottom right.
MenuItemButton* SettingsScreenLayout::addNextButton(Context& screen, int textId)
{
    Vector3 at = ScreenLayout::bottomLeft();
    // The x of bottomLeft is negated: on a screen 800 wide, -300 becomes 300 at the same height.
    auto* button = new MenuItemButton(-at.x, at.y, 0.0f, text(textId), "");
    button->setWidth(CORNER_BUTTON_WIDTH);
    screen.addChild(button);
    return button;
}

uint8_t* SettingsScreenLayout::flag(uint8_t& byte) { return &byte; }

void SettingsScreenLayout::openScreen(Context* screen)
{
    // bDone is cleared first, so the screen starts as not done even if it finished before.
    screen->bDone = false;
    global->contextManager->addContext(screen);
}

MessageViewer* SettingsScreenLayout::addPageMessages(Context& screen)
{
    auto* messages = new MessageViewer;
    messages->setFont(global->fontMedium);
    // y is half the height of ten lines of the medium font; a font with maxHeight 20 gives y 100.
    messages->position = Vector3{0.0f, 10.0f * static_cast<float>(global->fontMedium->maxHeight) * 0.5f, 0.0f};
    screen.addChild(messages);
    return messages;
}
