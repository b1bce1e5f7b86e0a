/*
 * Animates a portal sprite that grows while opening, keeps drawing particles inward while open,
 * and shrinks while closing, with the owner changing the state. Particles are spawned one per tick
 * at most, up to the count each state allows, as children. Each tick sets the scale from the time
 * spent in the state, then tilts the portal by its horizontal place in the camera view and spins
 * it with time.
 */
#include "effects/Portal.h"
#include "effects/EffectTools.h"
#include "effects/PortalParticle.h"
#include "engine/Context.h"
#include "menus/Interpolation.h"
#include "render/Camera.h"
#include "render/ParticleSprites.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float QUARTER_PI = std::numbers::pi_v<float> / 4;
}

Portal::Portal(float x, float y, float z, float scaleIn, UColor colour, bool bFlipIn)
    : centre{x, y, z}, portalScale(scaleIn), bFlip(bFlipIn)
{
    pSkin = ParticleSprites::subImage("portal", 0);
    position = centre;
    color = colour;
    scale.x = scale.y = 0.0f;
    updateVisual();
}

Portal::~Portal() = default;

// The formula is (2t+1)² floored and capped at 25. At t=0 it gives 1, at t=1 it gives 9, and at
// t=2 it gives 25, which is the moment the opening scale also reaches full size.
int Portal::wantedWhileOpening(double t)
{
    double root = 2.0 * t + 1.0;
    return static_cast<int>(std::min(std::floor(root * root), static_cast<double>(MAX_PARTICLES)));
}

void Portal::spawnParticle()
{
    // The particle starts between 25 and 150 units out, times the portal scale, and at a random
    // angle around the centre.
    float distance = (25.0f + 125.0f * EffectTools::r()) * portalScale;
    float angle = 2.0f * std::numbers::pi_v<float> * EffectTools::r();
    addChild(new PortalParticle(centre.x, centre.y, centre.z, distance, angle));
}

// The tilt follows the portal's place across the view of the context it is
// drawn in; outside any context it stays untilted.
void Portal::tick(double time, double dt)
{
    auto t = static_cast<float>(timeInState);
    float s = portalScale;
    if (state == STATE_OPENING) {
        if (countChildren() < wantedWhileOpening(timeInState))
            spawnParticle();
        // The scale grows over 2 s while opening. For example, at t=1 it is half of portalScale.
        s = portalScale * std::min(0.5f * t, 1.0f);
    } else if (state == STATE_OPEN) {
        if (countChildren() < MAX_PARTICLES)
            spawnParticle();
    } else if (state == STATE_CLOSING) {
        // The scale shrinks to 0 over 2 s while closing. The particles already spawned are kept.
        s = portalScale * std::max(1.0f - 0.5f * t, 0.0f);
    }
    scale.x = scale.y = s;
    QelBase::tick(time, dt);
    float tilt = 0.0f;
    Context* context = EffectTools::findContext(this);
    if (context && context->pCamera) {
        FloatRect view = context->pCamera->getVisibleRect(0.0f);
        // The tilt runs from -π/4 at the view's left edge to π/4 at its right edge and is clamped
        // past them. With the flip offset added, the total tilt spans 0 to π/2, or -π/2 to 0 when
        // flipped.
        tilt = remapClamped(-QUARTER_PI, QUARTER_PI, view.x0, view.x1, position.x);
    }
    // The negated time makes the portal spin steadily, one radian per second.
    rotation = {0.0f, tilt + (bFlip ? -QUARTER_PI : QUARTER_PI), -static_cast<float>(time)};
    updateVisual();
}

void Portal::render()
{
    QelBase::render();
    Renderable::render();
}
