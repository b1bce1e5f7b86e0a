#include "menus/Starfield.h"
#include "app/Global.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "render/Camera.h"
#include "render/FloatRect.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include <cmath>

namespace {
constexpr float HALF_PI = 1.5707964f;
constexpr const char* HYPERSPACE_IMAGE = "starfieldHyperspace:0";
constexpr const char* STYLE_IMAGES[] = {"starfield:0", "starfieldRed:0", "starfieldGreen:0", "starfieldCyan:0"};
constexpr int STYLES = 4;
// More tiles than this across or up the view make no picture anyone could see.
constexpr double MAX_TILES_ACROSS = 256.0;
// More tiles than any sane zoom shows, and a first tile further out than any
// view reaches: a view beyond them (a zoom from outside far beyond the
// game's) shows no stars.
constexpr float MAX_TILES = 4096.0f;
constexpr float MAX_FIRST_TILE = 1.0e6f;

// The value brought into [0, size) by whole sizes.
float wrapInto(float value, float size)
{
    if (size <= 0.0f)
        return value;
    value = std::fmod(value, size);
    if (value < 0.0f)
        value += size;
    return value >= size ? value - size : value;
}

// The integer part of a / b, one less for a negative a.
int firstTile(float a, float b)
{
    int i = static_cast<int>(a / b);
    return a < 0.0f ? i - 1 : i;
}

// Right Shift with F9 asks for a screenshot with its alpha picture.
bool alphaScreenshotRequested()
{
    const QelInput& input = *qel->pQelInput;
    return input.wasKeyPressed(QelInput::KEY_F9) && input.isKeyDown(QelInput::KEY_RSHIFT);
}
}

Starfield::Starfield(bool bHyperspaceIn) : bHyperspace(bHyperspaceIn)
{
    direction.setValue(HALF_PI);
    // A starfield is always in view and has no outline to show.
    bSkipVisibility = true;
    setStyle(0);
}

Starfield::~Starfield() = default;

void Starfield::setStyle(int newStyle)
{
    style = newStyle;
    const char* image = bHyperspace ? HYPERSPACE_IMAGE : nullptr;
    if (!bHyperspace && newStyle >= 0 && newStyle < STYLES)
        image = STYLE_IMAGES[newStyle];
    if (image)
        setSkin(static_cast<Skin*>(qel->pResourceManager->find(image, true)));
}

void Starfield::tick(double, double dt)
{
    speed.tick(0.0, dt);
    direction.tick(0.0, dt);
    auto step = static_cast<float>(speed.value * dt);
    offset.x += std::cos(direction.value) * step;
    offset.y += std::sin(direction.value) * step;
    wrapOffset();
}

void Starfield::wrapOffset()
{
    if (!pSkin)
        return;
    offset.x = wrapInto(offset.x, pSkin->width);
    offset.y = wrapInto(offset.y, pSkin->height);
}

// The tiles start at the whole tile left of and below the visible rectangle,
// shifted back by the offset, and run until they cover it.
void Starfield::render()
{
    QelGraphics& graphics = *qel->pQelGraphics;
    if (graphics.bAlphaPass || !pSkin)
        return;
    if (bHyperspace && global->settings.detailLevel < 1)
        return;
    if ((color >> 24) == 0)
        return;
    Context* context = qel->currentContext;
    if (!context || !context->pCamera)
        return;
    FloatRect view = context->pCamera->getVisibleRect(0.0f);
    if (alphaScreenshotRequested()) {
        view.drawFilled(0xFF000000);
        return;
    }
    float w = pSkin->width * scale.x, h = pSkin->height * scale.y;
    if (!(w > 0.0f && h > 0.0f))
        return;
    float across = (view.x1 - view.x0) / w + 2.0f, down = (view.y0 - view.y1) / h + 2.0f;
    if (!(across * down <= MAX_TILES && std::fabs(view.x0 / w) < MAX_FIRST_TILE &&
          std::fabs(view.y1 / h) < MAX_FIRST_TILE))
        return;
    float x0 = w * static_cast<float>(firstTile(view.x0, w)) - offset.x;
    float y0 = h * static_cast<float>(firstTile(view.y1, h)) - offset.y;
    // Counted, not stepped: a tile too small for the view (or a step lost to
    // rounding far from the origin) must not hold the frame.
    double columns = std::ceil((static_cast<double>(view.x1) - x0) / w);
    double rows = std::ceil((static_cast<double>(view.y0) - y0) / h);
    if (!(columns <= MAX_TILES_ACROSS && rows <= MAX_TILES_ACROSS))
        return;
    for (int j = 0; j < static_cast<int>(rows); ++j)
        for (int i = 0; i < static_cast<int>(columns); ++i) {
            setPosition(x0 + w * static_cast<float>(i), y0 + h * static_cast<float>(j), 0.0f);
            Renderable::render();
        }
}
