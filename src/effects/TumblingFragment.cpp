/*
 * Moves a spinning debris sprite under constant downward gravity of 256 units per second squared.
 * It marks itself removed once it is no longer visible.
 */
#include "effects/TumblingFragment.h"
#include "effects/EffectTools.h"
#include <numbers>

namespace {
constexpr float GRAVITY = 256.0f;
constexpr float PI = std::numbers::pi_v<float>;
}

TumblingFragment::TumblingFragment(float x, float y, float z, float vx, float vy, float vz, Skin* sprite)
    : velocity{vx, vy, vz}, spinRate((PI / 4 + 3.75f * PI * EffectTools::r()) * EffectTools::randomSign())
{
    pSkin = sprite;
    position = {x, y, z};
    color = 0xFFCCCCCC;
    updateVisual();
}

TumblingFragment::~TumblingFragment() = default;

void TumblingFragment::tick(double, double dt)
{
    auto step = static_cast<float>(dt);
    // Velocity is updated before position, so each step already moves with this frame's gravity.
    velocity.y -= GRAVITY * step;
    position = position + velocity * step;
    rotation.z += spinRate * step;
    updateVisual();
    // Visibility is recomputed after the move. The first frame off screen flags the fragment for
    // removal, so one that starts off screen goes at once.
    updateVisibility();
    if (!bVisible)
        bRemoved = true;
}
