#include "effects/ExhaustSpaceship.h"
#include "effects/EffectTools.h"
#include "effects/ShipExhaustParticle.h"
#include "engine/ErrorManager.h"
#include "engine/Utilities.h"
#include "render/Quad.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float BASE_LENGTH = 16.0f;
constexpr float BASE_SPRAY = 100.0f;
constexpr int FLAME_COLOURS = 4;
}

ExhaustSpaceship::ExhaustSpaceship() : particles(std::make_unique<ShipExhaustParticle[]>(PARTICLES))
{
    bSkipVisibility = true;
    for (int i = 0; i < count; ++i) {
        ShipExhaustParticle& p = particles[size_t(i)];
        p.life = EffectTools::r();
        respawn(p);
    }
    colorizeExhaust(0, 0xFFFFFFFF);
    setThrust(BASE_LENGTH, 1.0f);
    reset();
}

ExhaustSpaceship::~ExhaustSpaceship() = default;

void ExhaustSpaceship::setThrust(float lengthIn, float strengthIn)
{
    strength = strengthIn;
    length = strengthIn > 1.0f ? lengthIn * strengthIn : lengthIn;
    lengthScale = pSkin && pSkin->height != 0.0f ? length / pSkin->height : 1.0f;
    widthScale = strengthIn;
    sprayDistance = strengthIn * BASE_SPRAY;
}

// The sparks are the flame's colour lightened a quarter of the way to white.
void ExhaustSpaceship::colorizeExhaust(int colorIndex, UColor colour)
{
    qelAssert(colorIndex >= 0 && colorIndex < FLAME_COLOURS, "colorIndex<4", "ExhaustSpaceship::colorizeExhaust");
    pSkin = EffectTools::frame("exhaustSpaceship", colorIndex);
    UColor spark = lerpColor(colour, 0xFFFFFFFF, 0.25f);
    for (int i = 0; i < count; ++i)
        particles[size_t(i)].color = spark;
}

void ExhaustSpaceship::reset()
{
    for (int i = 0; i < count; ++i) {
        particles[size_t(i)].bHidden = true;
        particles[size_t(i)].life = EffectTools::r();
    }
}

// Sparks leave straight backwards from the flame, fanned over pi/8; those at
// the edges are smaller and fainter.
void ExhaustSpaceship::respawn(ShipExhaustParticle& p)
{
    float c = 2.0f * EffectTools::r() - 1.0f;
    float offset = length * c / 4.0f;
    p.life -= std::floor(p.life);
    p.lifeRate = ShipExhaustParticle::LIFE_RATE;
    p.scale.x = p.scale.y = (0.5f + 0.5f * std::cos(c * PI / 2)) * 0.5f;
    float d = rotation.z + PI + ((c + 1.0f) / 2.0f) * PI / 8.0f - PI / 16.0f;
    p.start = position + Vector3{std::cos(d + PI / 2), std::sin(d + PI / 2), 0.0f} * offset;
    p.end = p.start + Vector3{std::cos(d), std::sin(d), 0.0f} * sprayDistance;
    p.bHidden = false;
    p.baseAlpha = static_cast<uint8_t>(255.0f - 223.0f * std::fabs(c));
}

void ExhaustSpaceship::tick(double time, double dt)
{
    float w = std::min(strength * 0.125f, 0.25f) * std::sin(64.0f * static_cast<float>(time));
    scale = {widthScale * (1.0f + w), lengthScale / (1.0f + 0.25f * w), 1.0f};
    updateVisual();
    if (EffectTools::isHighDetail()) {
        auto step = static_cast<float>(dt);
        for (int i = 0; i < count; ++i) {
            ShipExhaustParticle& p = particles[size_t(i)];
            p.life += p.lifeRate * step;
            if (p.life >= 1.0f)
                respawn(p);
            p.position.interpolate(p.start, p.end, p.life, 1);
            p.updateVisual();
            p.color = EffectTools::withAlpha(p.color, static_cast<int>(p.baseAlpha * (1.0f - p.life)));
        }
    }
    QelBase::tick(time, dt);
}

void ExhaustSpaceship::render()
{
    Renderable::render();
    for (int i = 0; i < count; ++i)
        if (!particles[size_t(i)].bHidden)
            particles[size_t(i)].render();
}
