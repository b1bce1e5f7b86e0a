/*
 * Flies a feather from its start towards a point distance away along angle. It then sinks at a
 * fixed speed, sways ever wider and spins through the feather sheet's frames ever more slowly. It
 * shrinks away at the end of a random life of 1 to 3 seconds and then removes itself.
 */
#include "effects/FallingFeather.h"
#include "effects/EffectTools.h"
#include "engine/Easing.h"
#include "menus/Interpolation.h"
#include "render/Texture.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float SINK_SPEED = 64.0f;
constexpr float SWAY_AMPLITUDE = 16.0f;
constexpr UColor SMALL_FEATHER_TINT = 0xFFFFDB6A;
}

FallingFeather::FallingFeather(int kind, float x, float y, float z, float angle, float distance)
    : start{x, y, z}, end(start + Vector3{std::cos(angle), std::sin(angle), 0.0f} * distance),
      lifetime(1.0 + 2.0 * EffectTools::r()), swayFrequency(2.0 + 2.0 * EffectTools::r()),
      swayPhase(2.0 * std::numbers::pi * EffectTools::r()), featherScale(1.0f + 0.4f * EffectTools::r()),
      frames(EffectTools::sheet("feather"))
{
    spinRate = (0.5f + 2.5f * EffectTools::r()) * EffectTools::randomSign();
    spinPhase = EffectTools::r();
    // Kind 0 doubles size and life, so its life runs 2 to 6 seconds. Kind 2 halves size and takes
    // the tint. Any other kind stays normal.
    if (kind == 0) {
        featherScale *= 2.0f;
        lifetime *= 2.0;
    } else if (kind == 2) {
        color = SMALL_FEATHER_TINT;
        featherScale *= 0.5f;
    }
    bSkipVisibility = true;
    position = start;
    // An empty sheet leaves the feather without a skin.
    setSkin(frames->skins.empty() ? nullptr : frames->skins[0].get());
}

FallingFeather::~FallingFeather() = default;

// The flight is eased over the first second of the life whatever its length,
// so the feather arrives early and hangs there while it sinks.
void FallingFeather::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    double t = timeInState;
    if (t > lifetime) {
        bRemoved = true;
        return;
    }
    Vector3 base;
    base.interpolate(start, end, static_cast<float>(t), EASE_OUT);
    float age = std::clamp(static_cast<float>(t / lifetime), 0.0f, 1.0f);
    // The sway width grows with age from 0 to 16 at the end of the life, while the sink runs at 64
    // units per second from the start.
    Vector3 offset{static_cast<float>(std::cos(t * swayFrequency + swayPhase)) * SWAY_AMPLITUDE * age,
                   -SINK_SPEED * static_cast<float>(t), 0.0f};
    float life = static_cast<float>(lifetime);
    float s = remapClamped(1.0f, 0.0f, 0.85f * life, life, static_cast<float>(t)) * featherScale;
    // The spin slows linearly to a stop at the end of the life, and the phase is kept within [0,
    // 1).
    spinPhase += static_cast<float>(dt) * spinRate * (1.0f - static_cast<float>(t / lifetime));
    spinPhase -= std::floor(spinPhase);
    int n = static_cast<int>(frames->skins.size());
    // The min catches a phase that rounds up to n. With 8 frames, phase 0.3 gives frame 2.
    int frame = std::min(static_cast<int>(std::floor(spinPhase * static_cast<float>(n))), n - 1);
    Vector3 place = base + offset;
    Vector3 size{s, s, 1.0f};
    // With n = 0 no frame is looked up and the skin is null.
    setTransform(n > 0 ? frames->skins[size_t(frame)].get() : nullptr, &place, nullptr, &size);
}
