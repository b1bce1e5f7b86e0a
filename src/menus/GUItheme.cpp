/*
 * Holds a style table's settings and font, and builds an element's three frames from a named style
 * texture.
 */
#include "menus/GUItheme.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menus/GUIstyledElement.h"
#include "render/FrameSkin.h"
#include "render/Quad.h"
#include "render/Texture.h"

GUItheme::GUItheme(int first, int second, int third, int border, FontQuad* font)
    : settings{first, second, third, border, border, border, border}, pFont(font)
{
}

GUItheme::~GUItheme() = default;

namespace {
FrameSkin* frameOn(Texture& texture, size_t subImage, const int borders[4])
{
    // The sub-image is cast to a plain image without a check, so the texture must have at least
    // three Quad sub-images.
    auto* frame = new FrameSkin(static_cast<Quad*>(texture.skins[subImage].get()));
    frame->setBorders(borders[0], borders[1], borders[2], borders[3]);
    return frame;
}
}

void makeStyleFrames(GUIstyledElement& element, const std::string& styleTexture)
{
    // Passing true makes a missing texture fatal, so the cast reference is never built from a
    // failed lookup.
    auto& texture = *static_cast<Texture*>(qel->pResourceManager->find(styleTexture, true));
    // The old frames are freed first, so replacing a style leaks nothing.
    element.deleteFrames();
    element.frameA = frameOn(texture, 1, element.borders);
    element.frameC = frameOn(texture, 0, element.borders);
    element.frameB = frameOn(texture, 2, element.borders);
}
