/*
 * Draws an optional frame skin plus a separate bar Renderable whose own quad shows a cut of the
 * bar sub-image. setValue recomputes the cut's texture coordinates, size and hotspot. updateVisual
 * chains the bar onto the progress bar's world matrix. render draws the frame, then the bar in the
 * same colour.
 */
#include "menus/ProgressBar.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include <algorithm>

namespace {
// Numeric-keypad hot spots: the bar stands on its bottom or left end.
constexpr int ALIGN_BOTTOM_CENTRE = 2;
constexpr int ALIGN_LEFT_MIDDLE = 4;
}

ProgressBar::ProgressBar(Texture* texture, int frameIndex, int barIndexIn, bool bVerticalIn)
    : pTexture(texture), barIndex(barIndexIn), bVertical(bVerticalIn)
{
    // A negative frameIndex leaves pSkin untouched, so no frame is drawn.
    if (frameIndex >= 0)
        pSkin = texture->skins[static_cast<size_t>(frameIndex)].get();
    // The bar sub-image is read here only for its size, which shifts the bar's origin to the
    // frame's fixed end. For example, a bar 100 wide starts at x -50.
    const Skin& barImage = *texture->skins[static_cast<size_t>(barIndex)];
    auto* quad = new Quad;
    quad->pTexture = texture;
    bar.pSkin = quad;
    // The bar owns its quad.
    bar.bOwnsSkin = true;
    quad->setAlignment(bVertical ? ALIGN_BOTTOM_CENTRE : ALIGN_LEFT_MIDDLE);
    if (bVertical)
        bar.setPosition(0.0f, -barImage.height / 2, 0.0f);
    else
        bar.setPosition(-barImage.width / 2, 0.0f, 0.0f);
    // Starting at 0 fills the quad's coordinates and shows an empty bar until the first real
    // value.
    setValue(0.0f);
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::setValue(float v)
{
    value = std::clamp(v, 0.0f, 1.0f);
    const auto& image = static_cast<const Quad&>(*pTexture->skins[static_cast<size_t>(barIndex)]);
    auto& quad = static_cast<Quad&>(*bar.pSkin);
    // The quad first takes the whole image's coordinates; only one edge is then cut.
    quad.uLeft = image.uLeft;
    quad.vTop = image.vTop;
    quad.uRight = image.uRight;
    quad.vBottom = image.vBottom;
    // Vertical: vTop moves from vBottom toward the image's vTop; with vBottom 1, vTop 0.5 and
    // value 0.4, vTop becomes 0.8. Horizontal: with uLeft 0, uRight 0.5 and value 0.4, uRight
    // becomes 0.2.
    if (bVertical)
        quad.vTop = image.vBottom + (image.vTop - image.vBottom) * value;
    else
        quad.uRight = image.uLeft + (image.uRight - image.uLeft) * value;
    quad.sizeToTexture();
    // The hotspot sits at the fixed end: half the new height below, or half the new width to the
    // left. The bar therefore stays anchored as its size changes.
    quad.hotspot = bVertical ? Vector3{0.0f, -quad.height / 2, 0.0f} : Vector3{-quad.width / 2, 0.0f, 0.0f};
    updateVisual();
}

void ProgressBar::updateVisual()
{
    Renderable::updateVisual();
    // This must follow the base update, so that the bar takes this frame's world matrix as its
    // post-matrix.
    bar.setPostMatrix(&worldMatrix);
}

void ProgressBar::render()
{
    // A hidden bar skips both the frame and the bar.
    if (bHidden)
        return;
    Renderable::render();
    // The bar is tinted with the progress bar's colour on every draw.
    bar.color = color;
    bar.render();
}
