/*
 * Builds the credits screen in its constructor; the base context times it out after DURATION,
 * closes it on any key and deletes it when done. The version label and the crawl are its two
 * children.
 */
#include "menus/ContextCreditsScreen.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/Utilities.h"
#include "menus/ContextCredits.h"
#include "render/QelGraphics.h"
#include "render/TextLabel.h"
#include <string>

namespace {
// Ending at x and standing on y.
constexpr int ALIGN_BOTTOM_RIGHT = 0x28;
}

ContextCreditsScreen::ContextCreditsScreen()
{
    duration = DURATION;
    bDeleteWhenDone = true;
    bAnyKeyCloses = true;
    pUnderLayer = global->menuBackground;
    // Half the logical size, so the label stands 4 units in from the right edge and 2 above the
    // bottom.
    int w = qel->pQelGraphics->logicalWidth / 2;
    int h = qel->pQelGraphics->logicalHeight / 2;
    std::string version = std::string(getProductCode()) + " v" + PRODUCT_VERSION;
    auto* label = new TextLabel(static_cast<float>(w - 4), static_cast<float>(2 - h), 0.0f, version, global->fontTiny,
                                0x80FFFFFF);
    label->alignment = ALIGN_BOTTOM_RIGHT;
    label->bShadow = false;
    addChild(label);
    pCredits = new ContextCredits;
    // Filled before being added, since the crawl expects all its lines before its first tick.
    pCredits->fillCredits();
    addChild(pCredits);
}

ContextCreditsScreen::~ContextCreditsScreen() = default;
