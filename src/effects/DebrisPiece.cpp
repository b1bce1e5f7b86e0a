/*
 * A single debris piece on its own clock. The constructor sets velocity from angle and speed,
 * moves the start point ahead by startTime, and draws random fade and spin rates. Each tick
 * applies gravity scaled by rate, shrinks the piece when fading, advances the spin phase that
 * picks a sheet frame, and removes it once invisible or at zero size.
 */
#include "effects/DebrisPiece.h"
#include "effects/EffectTools.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float GRAVITY = 256.0f;
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
}

DebrisPiece::DebrisPiece(Texture* framesIn, float x, float y, float z, float angle, float speed, float scaleIn,
                         bool bFadeIn, double rateIn, double startTime)
    : frames(framesIn), fullScale(scaleIn), bFade(bFadeIn), rate(rateIn)
{
    velocity = Vector3{std::cos(angle), std::sin(angle), 0.0f} * speed;
    // startTime moves the piece ahead along a straight line without gravity, so later pieces start
    // further out.
    position = Vector3{x, y, z} + velocity * static_cast<float>(startTime);
    // The fade rate falls between rate and 1.5 times rate.
    fadeRate = rate * (1.0 + 0.5 * EffectTools::r());
    spinPhase = EffectTools::r();
    // Spins at 0.25 to 1 phase units per second, in either direction.
    spinRate = (0.25f + 0.75f * EffectTools::r()) * EffectTools::randomSign();
    // The random turn is set once here; later ticks pass no rotation.
    Vector3 turn{0.0f, 0.0f, TWO_PI * EffectTools::r()};
    Vector3 size{fullScale, fullScale, 1.0f};
    setTransform(currentFrame(), &position, &turn, &size);
}

DebrisPiece::~DebrisPiece() = default;

void DebrisPiece::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    auto s = static_cast<float>(dt * rate);
    velocity.y -= GRAVITY * s;
    position = position + velocity * s;
    float e = fullScale;
    if (bFade)
        e *= std::clamp(-2.0f * (static_cast<float>(fadeRate * timeInState) - 1.5f), 0.0f, 1.0f);
    spinPhase += static_cast<float>(dt) * spinRate;
    // Wraps the phase into [0, 1), negative values too: -0.2 becomes 0.8.
    spinPhase -= std::floor(spinPhase);
    Vector3 size{e, e, 1.0f};
    Vector3 at = position;
    setTransform(currentFrame(), &at, nullptr, &size);
    updateVisibility();
    if (!bVisible || e == 0.0f)
        bRemoved = true;
}

Skin* DebrisPiece::currentFrame() const
{
    int n = frames ? static_cast<int>(frames->skins.size()) : 0;
    if (n == 0)
        return nullptr;
    // The min keeps the index at or below n - 1 if the phase times n rounds up to n.
    int index = std::min(static_cast<int>(spinPhase * static_cast<float>(n)), n - 1);
    return frames->skins[size_t(index)].get();
}
