/*
 * Places two flare sprites at one centre and adds streak particles as children, up to a count that
 * grows with time. It grows both flares to full scale and spins them in opposite directions. It
 * draws the inner flare under the streaks and the outer flare over them.
 */
#include "effects/EnergyPull.h"
#include "effects/EffectTools.h"
#include "effects/EnergyPullParticle.h"
#include "render/ParticleSprites.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
struct PullLook {
    int sprite;
    UColor outer;
    UColor inner;
};
constexpr PullLook LOOKS[] = {
    {0, 0xFF00C0FF, 0xFF0080FF},
    {1, 0xFFFF0000, 0xFFFF4000},
    {2, 0xFF000000, 0xFF000000},
};
}

EnergyPull::EnergyPull(float x, float y, float z, double spawnRateIn, float scaleIn, double growRateIn, int type)
    : centre{x, y, z}, pullScale(scaleIn), growRate(growRateIn), spawnRate(spawnRateIn)
{
    Skin* flare = ParticleSprites::subImage("flareBig", 0);
    for (Renderable* r : {static_cast<Renderable*>(this), &inner}) {
        r->pSkin = flare;
        r->position = centre;
    }
    // An unknown type leaves particleSprite null, so no streaks spawn, and the flares keep their
    // default colours.
    if (type >= 0 && type < static_cast<int>(std::size(LOOKS))) {
        const PullLook& look = LOOKS[type];
        particleSprite = ParticleSprites::subImage("energyPull", look.sprite);
        color = look.outer;
        inner.color = look.inner;
    }
    // Both flares start at scale 0 and grow in tick.
    setScale(0.0f);
    inner.setScale(0.0f);
}

EnergyPull::~EnergyPull() = default;

int EnergyPull::wantedParticles(double t) const
{
    // The wanted count is (spawnRate·t + 1)² capped at 50: spawnRate 2 gives 9 at t = 1 and 49 at
    // t = 3.
    double root = spawnRate * t + 1.0;
    return static_cast<int>(std::min(std::floor(root * root), static_cast<double>(MAX_PARTICLES)));
}

// At most one streak starts per frame.
void EnergyPull::tick(double time, double dt)
{
    // With only one streak added per frame, a low frame rate leaves the count behind the wanted
    // one.
    if (particleSprite && countChildren() < wantedParticles(timeInState)) {
        float distance = (75.0f + 75.0f * EffectTools::r()) * pullScale;
        float angle = 2.0f * std::numbers::pi_v<float> * EffectTools::r();
        addChild(new EnergyPullParticle(particleSprite, centre.x, centre.y, centre.z, distance, angle));
    }
    QelBase::tick(time, dt);
    rotation.z = static_cast<float>(time);
    inner.rotation.z = -static_cast<float>(time);
    // g reaches 1 after 1 / growRate seconds, so growRate 0.5 takes 2 seconds.
    float g = static_cast<float>(std::min(growRate * timeInState, 1.0));
    setScale(pullScale * g);
    inner.setScale(pullScale * g);
}

void EnergyPull::render()
{
    inner.render();
    QelBase::render();
    Renderable::render();
}
