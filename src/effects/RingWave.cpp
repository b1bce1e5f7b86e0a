#include "effects/RingWave.h"
#include "effects/EffectTools.h"
#include "menus/Interpolation.h"
#include "render/InterpolatedValue.h"
#include "render/RingQuad.h"
#include <algorithm>

namespace {
constexpr float IMAGE_REPEATS = 6.0f;
}

RingWave::RingWave(Quad* refQuad, float x, float y, float z, UColor colour, float maxRadiusIn, double innerStartIn,
                   double rateIn)
    : maxRadius(maxRadiusIn), innerStart(innerStartIn), rate(rateIn),
      ring(new RingQuad(EffectTools::isHighDetail() ? 64 : 32))
{
    ring->setImage(refQuad, IMAGE_REPEATS);
    bOwnsSkin = true;
    pSkin = ring;
    position = {x, y, z};
    color = colour;
    updateVisual();
}

RingWave::~RingWave() = default;

// The removal is flagged as soon as the progress reaches 1; that tick still
// draws the final ring.
void RingWave::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    auto u = static_cast<float>(rate * timeInState);
    if (u >= 1.0f)
        bRemoved = true;
    if (bReverse)
        u = 1.0f - u;
    // How far the ring has hollowed out; a wave that starts hollowing at 1 or
    // later stays a disc.
    auto from = static_cast<float>(innerStart);
    float hollow = from < 1.0f ? inverseLerpClamped(from, 1.0f, u) : 0.0f;
    float outer = bEased ? interpolateEaseOut(0.0f, maxRadius, u) : maxRadius * std::clamp(u, 0.0f, 1.0f);
    float inner = bEased ? interpolateEaseOut(0.0f, maxRadius, hollow) : maxRadius * hollow;
    ring->setRadii(outer, inner);
    float c = std::clamp(u, 0.0f, 1.0f);
    color = EffectTools::withAlpha(color, static_cast<int>(255.0f * (1.0f - c * c)));
    updateVisual();
}
