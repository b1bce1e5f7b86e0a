/*
 * Moves a sprite outward from origin along a fixed angle. Each tick both head and tail distances
 * are eased from normalised progress, the sprite is put at the head, and it is stretched to the
 * head-to-tail gap. It marks itself removed once the head falls behind the tail.
 */
#include "render/SparkParticle.h"
#include "render/InterpolatedValue.h"
#include "render/Skin.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float TAIL_DELAY = 0.25f;
constexpr float TAIL_REACH = 1.25f;
constexpr float THINNEST = 0.25f;
}

SparkParticle::SparkParticle(float x, float y, float z, float sparkDistance, float sparkAngle, UColor colour,
                             double sparkRate, Skin* sprite)
    : origin{x, y, z}, angle(sparkAngle), distance(sparkDistance), rate(sparkRate),
      direction{std::cos(sparkAngle), std::sin(sparkAngle), 0.0f}
{
    bSkipVisibility = true;
    pSkin = sprite;
    rotation.z = angle;
    color = colour;
    position = origin;
    updateVisual();
}

void SparkParticle::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    // Progress is rate times time in state: with rate 2, t reaches 1 after 0.5 s.
    auto t = static_cast<float>(rate * timeInState);
    float head = interpolateEaseOut(0.0f, distance, t);
    // Example: with distance 100 at t 0.5, the head eases over 0..100 at 0.5 and the tail eases
    // over 0..125 at only 0.25, so the tail lags behind.
    float tail = interpolateEaseOut(0.0f, TAIL_REACH * distance, t - TAIL_DELAY);
    position = origin + direction * head;
    // The length is in sprite widths: a gap of 40 with a 20-wide skin gives an x scale of 2 and a
    // y scale of 1, and the y scale is never thinner than 0.25.
    float length = (head - tail) / pSkin->width;
    scale = {length, std::max(length / 2, THINNEST), 1.0f};
    updateVisual();
    if (head < tail)
        bRemoved = true;
}
