/*
 * Free helpers that build front-end pieces from the global fonts, the language table, the logical
 * screen size and the resource catalogue. The label and button makers return new objects for the
 * caller to add as children. Positions use the screen centre as the origin.
 */
#include "menus/ScreenLayout.h"
#include "app/Global.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menus/MenuItemCloseButton.h"
#include "render/QelGraphics.h"
#include "render/Sound.h"
#include "render/TextLabel.h"
#include "text/Language.h"

namespace ScreenLayout {
namespace {
constexpr UColor WHITE = 0xFFFFFFFFu;
constexpr float BUTTON_INSET = 100.0f;
constexpr float BUTTON_ROW = 50.0f;
constexpr float TITLE_DROP = 50.0f;
constexpr int CLOSE_BUTTON_WIDTH = 160;

// Any size code other than small or large gets the medium font.
FontQuad* font(int size)
{
    switch (size) {
    case FONT_SMALL: return global->fontSmall;
    case FONT_LARGE: return global->fontLarge;
    default: return global->fontMedium;
    }
}
}

std::string text(int id) { return qel->pLanguage->text(id); }

float screenWidth() { return static_cast<float>(qel->pQelGraphics->logicalWidth); }

float screenHeight() { return static_cast<float>(qel->pQelGraphics->logicalHeight); }

// 100 units in from the left edge and 50 up from the bottom. On an 800 by 600 screen this is
// (-300, -250).
Vector3 bottomLeft() { return {BUTTON_INSET - screenWidth() / 2, BUTTON_ROW - screenHeight() / 2, 0.0f}; }

TextLabel* makeTitle(const std::string& title)
{
    // On a screen 600 high, the title's y is 250.
    auto* label = new TextLabel(0.0f, screenHeight() / 2 - TITLE_DROP, 0.0f, title, global->fontLarge, WHITE);
    label->alignment = ALIGN_CENTRE_BOTH;
    label->bShadow = true;
    return label;
}

TextLabel* makePlainLabel(float x, float y, const std::string& labelText, int fontSize, unsigned colour, int alignment)
{
    auto* label = new TextLabel(x, y, 0.0f, labelText, font(fontSize), colour);
    label->alignment = alignment;
    label->bShadow = false;
    return label;
}

MenuItemCloseButton* makeCloseButton(const Vector3& at, const std::string& caption)
{
    auto* button = new MenuItemCloseButton(at.x, at.y, at.z, caption, "");
    button->setWidth(CLOSE_BUTTON_WIDTH);
    return button;
}

void renderScreenBeneath(const Context& dialog)
{
    // Nothing is drawn when the dialog has no previous sibling or when that sibling is not a
    // Context.
    if (auto* below = dynamic_cast<Context*>(dialog.prevSibling))
        below->renderAsLayer();
}

Sound* sound(const char* name) { return static_cast<Sound*>(qel->pResourceManager->find(name, true)); }
}
