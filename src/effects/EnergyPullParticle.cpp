/*
 * Moves a streak sprite along a fixed angle into its centre and stretches it to span the gap
 * between head and tail. Each of the two ends follows its own easing curve, and the streak removes
 * itself once the tail arrives.
 */
#include "effects/EnergyPullParticle.h"
#include "render/Skin.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// 1 - clamp(x)^2: the share of the distance still to go.
float remaining(float x)
{
    float c = std::clamp(x, 0.0f, 1.0f);
    return 1.0f - c * c;
}
}

EnergyPullParticle::EnergyPullParticle(Skin* sprite, float x, float y, float z, float distanceIn, float angleIn)
    : centre{x, y, z}, angle(angleIn), distance(distanceIn)
{
    pSkin = sprite;
    bSkipVisibility = true;
    // Turned half a turn from the outward angle, so the sprite faces the centre.
    rotation.z = angle + std::numbers::pi_v<float>;
    position = centre;
    updateVisual();
}

EnergyPullParticle::~EnergyPullParticle() = default;

// The streak's length is the gap between head and tail.
void EnergyPullParticle::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    auto t = static_cast<float>(timeInState);
    // The head starts at distance and reaches the centre at t = 0.25; at t = 0.125 it is at 0.75
    // of distance. The tail stays put until t = 0.25 and arrives at t = 0.5.
    float head = distance * remaining(4 * t);
    float tail = distance * remaining(4 * t - 1);
    position = centre + Vector3{std::cos(angle), std::sin(angle), 0.0f} * head;
    // A missing skin or a skin of width 0 gives length 0 instead of a division by zero.
    float length = pSkin && pSkin->width != 0.0f ? (tail - head) / pSkin->width : 0.0f;
    setScaleXYZ(length, length / 2, 1.0f);
    if (tail <= 0.0f)
        bRemoved = true;
}
