/*
 * Picks a random food frame and sizes a bubble around it. Each tick advances a phase wrapping at 1
 * and bobs the food between basePosition and 6 units below it, with the bubble copied to the same
 * place. Render draws the food, then the bubble.
 */
#include "cutscenes/BubbledFood.h"
#include "engine/QelRandom.h"
#include "render/ParticleFlight.h"
#include "render/ParticleSprites.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr double TWO_PI = 6.283185307179586;
// The bubble is half as large again as the food's larger side.
constexpr float BUBBLE_MARGIN = 1.5f;
}

BubbledFood::BubbledFood()
{
    Texture* frames = ParticleSprites::texture("food");
    setSkin(frames->skins[static_cast<size_t>(qelRand()) % frames->skins.size()].get());
    phase = ParticleFlight::random();
    bubble.setSkin(ParticleSprites::subImage("bubble", 0));
    // A 20 by 30 food under a 60-high bubble gives 1.5·30/60 = 0.75.
    float s = BUBBLE_MARGIN * std::max(pSkin->width, pSkin->height) / bubble.pSkin->height;
    bubble.setScaleXYZ(s, s, s);
}

void BubbledFood::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    phase = static_cast<float>(std::fmod(phase + dt, 1.0));
    // 3cos(2π·phase) − 3 runs from 0 at phase 0 down to −6 at phase 0.5.
    position = basePosition + Vector3{0.0f, 3.0f * static_cast<float>(std::cos(TWO_PI * phase)) - 3.0f, 0.0f};
    updateVisual();
    bubble.position = position;
    bubble.updateVisual();
}

void BubbledFood::render()
{
    Renderable::render();
    bubble.render();
}
