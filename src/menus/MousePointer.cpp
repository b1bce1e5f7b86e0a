/*
 * Keeps the pointer at the current context's mouse position and animates a press. press climbs
 * toward 1 while the first or second button is held and sinks toward 0 otherwise; it picks that
 * share of the way through the texture's sub-images.
 */
#include "menus/MousePointer.h"
#include "engine/Context.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include <algorithm>

namespace {
// A press or release runs through the frames in 1/8 s.
constexpr float PRESS_RATE = 8.0f;
}

MousePointer::MousePointer()
    : pTexture(static_cast<Texture*>(qel->pResourceManager->find("mousePointer", true)))
{
    // tick indexes skins[size - 1 times press], which needs at least one skin.
    if (pTexture->skins.empty())
        fatalError("MousePointer::MousePointer", "Texture 'mousePointer' has no sub-image to show.");
    setSkin(pTexture->skins.front().get());
}

MousePointer::~MousePointer() = default;

void MousePointer::tick(double time, double dt)
{
    const Vector3& mouse = qel->currentContext->mousePosition;
    setPosition(mouse.x, mouse.y, 0.0f);
    QelInput& input = *qel->pQelInput;
    bool bHeld = input.isMouseButtonDown(0) || input.isMouseButtonDown(1);
    press = std::clamp(press + (bHeld ? PRESS_RATE : -PRESS_RATE) * static_cast<float>(dt), 0.0f, 1.0f);
    // The index is truncated, so the last frame shows only at press 1: with 5 skins, press 0.9
    // gives frame 3.
    auto frame = static_cast<size_t>(static_cast<float>(pTexture->skins.size() - 1) * press);
    setSkin(pTexture->skins[frame].get());
}
