#include "effects/Spark.h"
#include "render/Skin.h"
#include <algorithm>
#include <cmath>
#include <numbers>

// Makes a spark that flies out along angle, curves, and streaks longer and then shorter over 1 /
// rate seconds. turnRate is -cos(angle), so a spark heading right (angle 0) turns one radian
// clockwise over its life, while one heading straight up keeps its course. The streak is capped at
// 50 units.
Spark::Spark(Skin* sprite, float x, float y, float z, float angle, float speedIn, float thicknessIn,
             double rateIn)
    : rate(rateIn), thickness(thicknessIn), speed(speedIn), turnRate(-std::cos(angle)),
      streakLength(std::min(speedIn * 0.5f, 50.0f))
{
    bSkipVisibility = true;
    Vector3 at{x, y, z};
    Vector3 turn{0.0f, 0.0f, angle};
    // Starting with zero length keeps the spark invisible until its first tick.
    Vector3 size{0.0f, 0.0f, 1.0f};
    setTransform(sprite, &at, &turn, &size);
}

Spark::~Spark() = default;

void Spark::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    auto u = static_cast<float>(rate * timeInState);
    if (u > 1.0f) {
        bRemoved = true;
        return;
    }
    // s is the share of the life that passes this tick. The heading turns by s·turnRate, and the
    // spark moves speed·s, so it covers about speed units over its whole life.
    auto s = static_cast<float>(dt * rate);
    float heading = rotation.z + s * turnRate;
    Vector3 at = position + Vector3{std::cos(heading), std::sin(heading), 0.0f} * (speed * s);
    float width = pSkin && pSkin->width > 0.0f ? pSkin->width : 1.0f;
    // The length follows sin(πu): it is 0 at the start and the end and reaches its peak at the
    // middle of the life. Dividing by the skin width turns that length into world units, with a
    // width of 1 used when there is no skin.
    Vector3 size{std::sin(std::numbers::pi_v<float> * u) * streakLength / width, thickness, 1.0f};
    Vector3 turn{rotation.x, rotation.y, heading};
    setTransform(nullptr, &at, &turn, &size);
}
