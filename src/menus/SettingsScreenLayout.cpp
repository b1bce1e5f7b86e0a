#include "menus/SettingsScreenLayout.h"
#include "app/Global.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "menus/MenuItemCloseButton.h"
#include "menus/MessageViewer.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/TextLabel.h"
#include "text/Language.h"

namespace {
constexpr int TITLE_ALIGNMENT = 0x15;
constexpr int CORNER_BUTTON_WIDTH = 160;
constexpr float CORNER_INSET = 100.0f;
constexpr float BOTTOM_LIFT = 50.0f;
}

static_assert(sizeof(bool) == sizeof(uint8_t));

std::string SettingsScreenLayout::text(int id) { return qel->pLanguage->text(id); }

float SettingsScreenLayout::halfWidth() { return static_cast<float>(qel->pQelGraphics->logicalWidth) / 2.0f; }

float SettingsScreenLayout::halfHeight() { return static_cast<float>(qel->pQelGraphics->logicalHeight) / 2.0f; }

void SettingsScreenLayout::prepareScreen(Context& screen)
{
    screen.bDeleteWhenDone = true;
    screen.pUnderLayer = global->menuBackground;
}

void SettingsScreenLayout::addTitle(Context& screen, int textId)
{
    auto* title = new TextLabel(0.0f, halfHeight() - 50.0f, 0.0f, text(textId), global->fontLarge, 0xFFFFFFFF);
    title->alignment = TITLE_ALIGNMENT;
    title->bShadow = true;
    screen.addChild(title);
}

MenuItemButton* SettingsScreenLayout::addCloseButton(Context& screen, int textId)
{
    auto* button = new MenuItemCloseButton(CORNER_INSET - halfWidth(), BOTTOM_LIFT - halfHeight(), 0.0f, text(textId), "");
    button->setWidth(CORNER_BUTTON_WIDTH);
    screen.addChild(button);
    return button;
}

MenuItemButton* SettingsScreenLayout::addNextButton(Context& screen, int textId)
{
    auto* button = new MenuItemButton(halfWidth() - CORNER_INSET, BOTTOM_LIFT - halfHeight(), 0.0f, text(textId), "");
    button->setWidth(CORNER_BUTTON_WIDTH);
    screen.addChild(button);
    return button;
}

bool* SettingsScreenLayout::flag(uint8_t& byte) { return reinterpret_cast<bool*>(&byte); }

void SettingsScreenLayout::openScreen(Context* screen)
{
    screen->bDone = false;
    global->contextManager->addContext(screen);
}

MessageViewer* SettingsScreenLayout::addPageMessages(Context& screen)
{
    auto* messages = new MessageViewer;
    messages->setFont(global->fontMedium);
    messages->position = Vector3{0.0f, 10.0f * static_cast<float>(global->fontMedium->maxHeight) * 0.5f, 0.0f};
    screen.addChild(messages);
    return messages;
}
