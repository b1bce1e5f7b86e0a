/*
 * Flickers the sign by choosing its skin each tick from the scene clock.
 */
#include "cutscenes/SpaceBurger.h"
#include "render/ParticleSprites.h"
#include "render/Texture.h"
#include <cmath>

namespace {
constexpr double FLICKERS_PER_SECOND = 16.0;
constexpr int FRAMES_USED = 3;
}

SpaceBurger::SpaceBurger() : pFrames(ParticleSprites::texture("spaceBurger"))
{
    setSkin(pFrames->skins.front().get());
}

void SpaceBurger::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    // The frame comes from the absolute time, not dt, so it cycles 0, 1, 2 every 3/16 second; time
    // 0.2 gives trunc(3.2) = 3, which is frame 0.
    auto frame = static_cast<long long>(std::trunc(FLICKERS_PER_SECOND * time)) % FRAMES_USED;
    setSkin(pFrames->skins[static_cast<size_t>(frame)].get());
}
