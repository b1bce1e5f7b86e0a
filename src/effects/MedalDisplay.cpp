/*
 * Shows a medal as a stack of child sprites made by the static copy helpers. updateVisual keeps
 * the children following the display's world matrix. Each tick darkens an unearned medal, finds a
 * context to read the pointer from, and eases hoverLevel toward 1 or 0, which drives the scale.
 * render draws the children, then the name and hint while fully hovered, and the count under the
 * medal when it is above 1.
 */
#include "effects/MedalDisplay.h"
#include "app/Global.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/Utilities.h"
#include "game/CareerMedals.h"
#include "render/FontQuad.h"
#include "render/FontText.h"
#include "render/ParticleSprites.h"
#include "render/QelGraphics.h"
#include "text/Language.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr const char* MEDAL_SHEET = "medals";
constexpr float COLLISION_FACTOR = 0.5f;
constexpr float SMALLEST_SCALE = 0.75f;
constexpr UColor WHITE = 0xFFFFFFFFu;
constexpr UColor HINT_COLOR = 0xFFA0A0A0u;
constexpr float NAME_ABOVE_BOTTOM = 30.0f;
constexpr float HINT_ABOVE_BOTTOM = 10.0f;
constexpr float COUNT_BELOW = 0.8f;
// The count: font symbol 12 (a cross), a space and the number.
constexpr const char* COUNT_FORMAT = "\x0C %d";

// These are copy k's offsets in quarters of the bounds radius: copy 0 at the centre, copy 1 down
// and to the right, copy 2 to the left and half as far down.
const Vector3 COPY_OFFSETS[MedalDisplay::MAX_COPIES] = {
    {0.0f, 0.0f, 0.0f},
    {1.0f, -1.0f, 0.0f},
    {-1.0f, -0.5f, 0.0f},
};
}

MedalDisplay::MedalDisplay(int medalIndex, float x, float y, float z, int medalCount)
    : medalName(qel->pLanguage->text(CareerMedals::nameTextId(medalIndex))),
      medalHint(qel->pLanguage->text(CareerMedals::hintTextId(medalIndex))), medalIndex(medalIndex),
      medalCount(medalCount)
{
    collisionSensitivity = COLLISION_FACTOR;
    setSkin(picture(medalIndex));
    setPosition(x, y, z);
    float quarter = boundsRadius / 4.0f;
    for (int k = 0; k < copiesFor(medalCount); ++k) {
        Renderable* copy = makeCopy(medalIndex, k);
        Vector3 at = copyOffset(k) * quarter;
        copy->setPosition(at.x, at.y, at.z);
        // addChildFirst puts each new copy ahead of the earlier ones, so the last copy made heads
        // the child list. For an unearned medal the one copy is firstChild.
        addChildFirst(copy);
    }
    updateVisual();
}

MedalDisplay::~MedalDisplay() = default;

Vector3 MedalDisplay::copyOffset(int k) { return COPY_OFFSETS[k]; }

// k = 0, 1 and 2 give scales 1, 0.75 and 0.5.
float MedalDisplay::copyScale(int k) { return 1.0f - 0.25f * static_cast<float>(k); }

UColor MedalDisplay::copyColor(int k)
{
    // The grey is 255·(1 − 0.3k), rounded, in a fully opaque colour. That gives 255, 179 and 102
    // for k = 0, 1 and 2.
    auto shade = static_cast<UColor>(std::lround(255.0f * (1.0f - 0.3f * static_cast<float>(k))));
    return 0xFF000000u | shade << 16 | shade << 8 | shade;
}

// Counts 0 and 1 both give one copy, and 5 gives three.
int MedalDisplay::copiesFor(int medalCount) { return std::clamp(medalCount, 1, MAX_COPIES); }

Skin* MedalDisplay::picture(int medalIndex) { return ParticleSprites::subImage(MEDAL_SHEET, medalIndex); }

Renderable* MedalDisplay::makeCopy(int medalIndex, int k)
{
    auto* copy = new Renderable;
    copy->setSkin(picture(medalIndex));
    copy->setScale(copyScale(k));
    copy->color = copyColor(k);
    return copy;
}

void MedalDisplay::updateVisual()
{
    Renderable::updateVisual();
    // Each child takes this display's world matrix as its post-matrix, so moving or scaling the
    // display carries the whole stack with it.
    for (BasicLink* l = firstChild; l; l = l->nextSibling)
        static_cast<Renderable*>(l)->setPostMatrix(&worldMatrix);
}

void MedalDisplay::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    if (medalCount == 0 && firstChild) {
        // The unearned copy goes from white to SILHOUETTE as the tick's time goes from 0 to
        // DARKEN_TIME, then stays dark.
        float t = std::clamp(static_cast<float>(time / DARKEN_TIME), 0.0f, 1.0f);
        static_cast<Renderable*>(firstChild)->color = lerpColor(WHITE, SILHOUETTE, t);
    }
    // The context being ticked, else the one holding the display; outside any
    // there is no pointer to hover with.
    Context* context = qel->currentContext;
    for (QelBase* holder = this; !context && holder; holder = holder->getParentObject())
        if (holder->getClass()->isKindOf(&Context::classRecord))
            context = static_cast<Context*>(holder);
    bool bHovered = context && isPointInsideCollisionBounds(context->mousePosition.x, context->mousePosition.y,
                                                            context->mousePosition.z);
    // hoverLevel moves 4 per second toward 1 while hovered and toward 0 otherwise, clamped to that
    // range. Since it starts at 1, a display begins at full size.
    hoverLevel = std::clamp(hoverLevel + (bHovered ? HOVER_RATE : -HOVER_RATE) * dt, 0.0, 1.0);
    double away = 1.0 - hoverLevel;
    // The scale eases out as 0.75 + 0.25·(1 − (1 − h)²). For example, h = 0.5 gives 0.9375 and h =
    // 0 gives 0.75.
    setScale(SMALLEST_SCALE + (1.0f - SMALLEST_SCALE) * static_cast<float>(1.0 - away * away));
}

void MedalDisplay::render()
{
    QelBase::render();
    float bottom = -static_cast<float>(qel->pQelGraphics->logicalHeight) / 2.0f;
    // The exact comparison holds once the clamp in tick has pinned hoverLevel to 1.0. The texts go
    // at the bottom of the screen, not by the medal.
    if (hoverLevel == 1.0) {
        global->fontMedium->print(0.0f, NAME_ABOVE_BOTTOM + bottom, 0.0f, WHITE, medalName,
                                  FONT_CENTRE_X | FONT_BOTTOM);
        global->fontSmall->print(0.0f, HINT_ABOVE_BOTTOM + bottom, 0.0f, HINT_COLOR, medalHint,
                                 FONT_CENTRE_X | FONT_BOTTOM);
    }
    if (medalCount > 1) {
        // The position is truncated to whole units, and the count goes 0.8 bounds radii below the
        // centre.
        auto x = static_cast<float>(static_cast<int>(position.x));
        auto y = static_cast<float>(static_cast<int>(position.y - COUNT_BELOW * boundsRadius));
        global->fontMedium->print(x, y, position.z, WHITE, formatString(COUNT_FORMAT, medalCount),
                                  FONT_CENTRE_X | FONT_CENTRE_Y);
    }
}
