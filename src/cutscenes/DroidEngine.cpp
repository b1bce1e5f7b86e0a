/*
 * Animates the story droid as two renderables. Each tick the droid's own skin bobs about
 * basePosition, and a separate engine renderable steps through the engine texture's frames. The
 * engine is then moved onto the droid's new position and colour, and render draws it after the
 * droid.
 */
#include "cutscenes/DroidEngine.h"
#include "render/ParticleFlight.h"
#include "render/ParticleSprites.h"
#include "render/Texture.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr double TWO_PI = 6.283185307179586;
constexpr float BOB_DEPTH = 3.0f;
constexpr double ENGINE_CYCLES_PER_SECOND = 2.0;
}

DroidEngine::DroidEngine()
    : pEngineFrames(ParticleSprites::texture("droidEngine")), enginePhase(ParticleFlight::random()),
      bobPhase(ParticleFlight::random())
{
    setSkin(ParticleSprites::subImage("droidCutscene", 0));
    engine.setSkin(pEngineFrames->skins.front().get());
}

void DroidEngine::setScale(float s)
{
    droidScale = s;
    Renderable::setScale(s);
    engine.setScale(s);
}

void DroidEngine::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    bobPhase = static_cast<float>(std::fmod(bobPhase + dt, 1.0));
    // The cosine term runs from +BOB_DEPTH down to -BOB_DEPTH, so after the shift the offset goes
    // from 0 at phase 0 to -6 at phase 0.5, times the scale; at scale 2 the droid sinks 12 units.
    float bob = (BOB_DEPTH * static_cast<float>(std::cos(TWO_PI * bobPhase)) - BOB_DEPTH) * droidScale;
    position = basePosition + Vector3{0.0f, bob, 0.0f};
    updateVisual();

    enginePhase = static_cast<float>(std::fmod(enginePhase + ENGINE_CYCLES_PER_SECOND * dt, 1.0));
    size_t frames = pEngineFrames->skins.size();
    // Phase times frame count picks the frame, e.g. 8 frames at phase 0.3 gives frame 2; the min
    // keeps a phase that rounds up to 1.0f as a float inside the table.
    size_t frame = std::min(static_cast<size_t>(static_cast<float>(frames) * enginePhase), frames - 1);
    engine.pSkin = pEngineFrames->skins[frame].get();
    // The flame copies the position after the bob is applied, so it bobs with the droid.
    engine.position = position;
    engine.color = color;
    engine.updateVisual();
}

void DroidEngine::render()
{
    Renderable::render();
    engine.render();
}
