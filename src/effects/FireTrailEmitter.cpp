/*
 * Moves a burning point along a path under gravity, with time scaled by rate. Every spawnInterval
 * seconds it drops one smoke puff and one flame puff into its two child groups. Their size and
 * colour follow the progress u = rate · time in state. Once u passes 1 it stops moving and
 * spawning, and it removes itself when both groups are empty.
 */
#include "effects/FireTrailEmitter.h"
#include "engine/Utilities.h"
#include "render/ExplosionParticleBurst.h"
#include "render/SmokeParticleBurst.h"
#include <cmath>
#include <numbers>

namespace {
constexpr float GRAVITY = 256.0f;
constexpr float PI = std::numbers::pi_v<float>;
}

FireTrailEmitter::FireTrailEmitter(float x, float y, float z, float angle, float speed, float sizeIn,
                                   double rateIn, double startTime, UColor flameStartIn, UColor flameEndIn,
                                   UColor smokeStartIn, UColor smokeEndIn)
    : smokeGroup(new QelBase), flameGroup(new QelBase), rate(rateIn), size(sizeIn), flameStart(flameStartIn),
      flameEnd(flameEndIn), smokeStart(smokeStartIn), smokeEnd(smokeEndIn)
{
    // Two groups let the end check see whether any smoke or flame puff remains.
    addChild(smokeGroup);
    addChild(flameGroup);
    velocity = Vector3{std::cos(angle), std::sin(angle), 0.0f} * speed;
    // A head start along the path.
    position = Vector3{x, y, z} + velocity * static_cast<float>(startTime);
    // previousPosition starts at the head-start position, so the first direction comes from the
    // first step.
    previousPosition = position;
}

FireTrailEmitter::~FireTrailEmitter() = default;

void FireTrailEmitter::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    auto u = static_cast<float>(rate * timeInState);
    if (u > 1.0f) {
        if (!smokeGroup->firstChild && !flameGroup->firstChild)
            bRemoved = true;
        return;
    }
    // Gravity and motion both use dt scaled by rate, so a higher rate runs the same path faster.
    auto s = static_cast<float>(dt * rate);
    velocity.y -= GRAVITY * s;
    position = position + velocity * s;
    // The direction of the last step points the puffs backwards.
    float motionAngle = std::atan2(position.y - previousPosition.y, position.x - previousPosition.x);
    previousPosition = position;
    spawnTimer += dt;
    if (spawnTimer >= spawnInterval) {
        // The timer goes back to 0 instead of dropping by one interval, so a frame spawns at most
        // one pair of puffs.
        spawnTimer = 0.0;
        spawnPuffs(u, motionAngle);
    }
}

// Smoke shrinks from k(2k + 2) to 2k and wobbles round the backward direction;
// flame shrinks from k(k + 1) to k / 2. Each new flame goes under the older ones.
void FireTrailEmitter::spawnPuffs(float u, float motionAngle)
{
    float k = size;
    float b = 2.0f * k + 2.0f;
    float c = k + 1.0f;
    // For size 2, the smoke starts at 12 and ends at 4, and the flame starts at 6 and ends at 1.
    float smokeSize = k * (b + u * u * (2.0f - b));
    float flameSize = k * (c + u * u * (0.5f - c));
    // The wobble is k·cos(8t) radians, so larger emitters swing their smoke wider.
    float wobble = k * std::cos(8.0f * static_cast<float>(timeInState));
    UColor smokeColour = lerpColor(smokeStart, smokeEnd, u);
    UColor flameColour = lerpColor(flameStart, flameEnd, u);
    smokeGroup->addChild(new SmokeParticleBurst(1, position.x, position.y, position.z, 50.0f, 50.0f,
                                                motionAngle + PI + wobble, PI / 4, rate, rate, smokeSize,
                                                smokeSize, smokeColour));
    flameGroup->addChildFirst(new ExplosionParticleBurst(1, position.x, position.y, position.z, 1.0f, 1.0f,
                                                         motionAngle + PI, PI / 4, 4.0 * rate, 4.0 * rate,
                                                         flameSize, flameSize, flameColour));
}
