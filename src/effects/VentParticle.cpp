/*
 * Moves one vent particle from its start to an end point at the given distance and angle, easing
 * out over 1/rate seconds. It circles on a swirl that widens to SWIRL_RADIUS and shrinks to
 * nothing. Both the constructor and tick place the sprite through show(u), with u running from 0
 * to 1 over the particle's life.
 */
#include "effects/VentParticle.h"
#include "effects/EffectTools.h"
#include "engine/Easing.h"
#include "render/Quad.h"
#include <cmath>
#include <numbers>

VentParticle::VentParticle(float x, float y, float z, float distance, float angle, double rateIn, UColor colour)
    : start{x, y, z}, rate(rateIn), swirlAngle(2.0f * std::numbers::pi_v<float> * EffectTools::r())
{
    end = start + Vector3{std::cos(angle), std::sin(angle), 0.0f} * distance;
    bSkipVisibility = true;
    color = colour;
    setSkin(EffectTools::sprite("particleVent:0"));
    // At u = 0 the particle sits at its start at full size with no swirl offset.
    show(0.0f);
}

VentParticle::~VentParticle() = default;

void VentParticle::tick(double time, double dt)
{
    // The base tick runs first, so timeInState is read after it.
    Renderable::tick(time, dt);
    // Life progress is timeInState × rate. With a rate of 2, u passes 1 after 0.5 seconds and the
    // particle is removed without a last draw.
    auto u = static_cast<float>(timeInState * rate);
    if (u > 1.0f) {
        bRemoved = true;
        return;
    }
    // The swirl turns at 4 × rate radians per second, so it makes the same number of turns
    // whatever the lifetime.
    swirlAngle += static_cast<float>(dt * 4.0 * rate);
    show(u);
}

void VentParticle::show(float u)
{
    Vector3 at;
    at.interpolate(start, end, u, EASE_OUT);
    // The swirl offset grows linearly with u, reaching SWIRL_RADIUS at the end.
    at = at + Vector3{std::cos(swirlAngle), std::sin(swirlAngle), 0.0f} * (SWIRL_RADIUS * u);
    // The scale falls as 1 - u², so it is 0.75 at mid-life and 0 at the end.
    Vector3 size{1.0f - u * u, 1.0f - u * u, 1.0f};
    setTransform(nullptr, &at, nullptr, &size);
}
