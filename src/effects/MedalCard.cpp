/*
 * Fills a CareerCard with the name text, a stack of medal copies made by MedalDisplay's static
 * helpers, an optional count and the hint text. Everything is placed relative to the card's centre
 * at x, y.
 */
#include "effects/MedalCard.h"
#include "app/Global.h"
#include "effects/MedalDisplay.h"
#include "engine/Utilities.h"
#include "render/FontQuad.h"
#include "render/FontText.h"
#include "render/Skin.h"

namespace {
constexpr int FRAME_INDEX = 0;
constexpr float TITLE_ABOVE = 200.0f;
constexpr float HINT_BELOW = 200.0f;
constexpr int CENTRED = 5;
// Font symbol 12 (a cross) directly followed by the number.
constexpr const char* COUNT_FORMAT = "\x0C%d";
}

MedalCard::MedalCard(float x, float y, float z, const std::string& name, const std::string& hint, int medalIndex,
                     int medalCount)
    : CareerCard(FRAME_INDEX, WIDTH, HEIGHT, x, y, z), medalCount(medalCount)
{
    addText(x, y + TITLE_ABOVE, z, name, global->fontMedium, CENTRED);
    int copies = MedalDisplay::copiesFor(medalCount);
    // Copies are built from the back one to copy 0, so copy 0, the full-size and brightest, is
    // added last.
    for (int k = copies - 1; k >= 0; --k) {
        Renderable* copy = MedalDisplay::makeCopy(medalIndex, k);
        // The offsets are in quarters of the unscaled bounds radius. Dividing by scale.x undoes
        // copy k's own scale, so every copy is placed against the full picture's size.
        float quarter = copy->boundsRadius / copy->scale.x / 4.0f;
        Vector3 at = Vector3{x, y, z} + MedalDisplay::copyOffset(k) * quarter;
        copy->setPosition(at.x, at.y, at.z);
        // An unearned medal still gets one copy, because copiesFor clamps to at least 1. That copy
        // is tinted UNEARNED.
        if (medalCount == 0)
            copy->color = UNEARNED;
        addChild(copy);
    }
    int smallStep = global->fontSmall->maxHeight;
    if (medalCount > 1) {
        float imageHeight = MedalDisplay::picture(medalIndex)->height;
        // The count goes half the picture's height below the centre, with the offset truncated
        // toward zero to a whole unit.
        float countY = y + static_cast<float>(static_cast<int>(-0.5f * imageHeight));
        addText(x, countY, z, formatString(COUNT_FORMAT, medalCount), global->fontSmall, CENTRED, smallStep);
    }
    // The hint's bottom edge sits 200 units below the centre, while the name sits 200 above.
    addText(x, y - HINT_BELOW, z, hint, global->fontSmall, FONT_CENTRE_X | FONT_BOTTOM, smallStep);
}

MedalCard::~MedalCard() = default;
