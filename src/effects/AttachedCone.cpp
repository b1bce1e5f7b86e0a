/*
 * Builds a tapered quad cone once in the constructor as the visual's owned skin; after that the
 * cone never changes shape.
 */
#include "effects/AttachedCone.h"
#include "effects/EffectTools.h"
#include "render/TaperQuad.h"
#include <cmath>

namespace {
constexpr int LEFT_MIDDLE = 4;
}

AttachedCone::AttachedCone(Quad* refQuad, float length, float halfAngle)
    : cone(new TaperQuad(EffectTools::isHighDetail() ? 16 : 8))
{
    cone->copyImage(refQuad);
    cone->bMapByPosition = true;
    // The far width is length*sin(halfAngle); length 100 at pi/6 gives 50.
    cone->setShape(length, 0.0f, length * std::sin(halfAngle));
    cone->setAlignment(LEFT_MIDDLE);
    bOwnsSkin = true;
    pSkin = cone;
    updateVisual();
}

AttachedCone::~AttachedCone() = default;

// Nothing animates here, so each tick only runs the attachment checks.
void AttachedCone::tick(double, double dt) { tickAttachment(dt); }
