#include "effects/ExhaustRocket.h"
#include "effects/EffectTools.h"
#include "effects/RocketExhaustParticle.h"
#include <cmath>
#include <numbers>

namespace {
constexpr float HALF_PI = std::numbers::pi_v<float> / 2;
}

// Every puff is set up once, then hidden with a random life, so the stream
// starts staggered as the lives run out.
ExhaustRocket::ExhaustRocket() : particles(std::make_unique<RocketExhaustParticle[]>(PARTICLES))
{
    for (int i = 0; i < count; ++i) {
        RocketExhaustParticle& p = particles[size_t(i)];
        respawn(p);
        p.bDontDraw = true;
        p.life = EffectTools::r();
    }
}

ExhaustRocket::~ExhaustRocket() = default;

// Puffs at the edges of the stream are smaller and die sooner.
void ExhaustRocket::respawn(RocketExhaustParticle& p)
{
    float c = 2.0f * EffectTools::r() - 1.0f;
    p.life = 0.0f;
    p.lifeRate = 4.0f + 4.0f * std::fabs(c);
    p.scale.x = p.scale.y = 0.5f + 0.5f * std::cos(c * HALF_PI);
    p.velocity = Vector3{std::cos(direction), std::sin(direction), 0.0f} * speed;
    Vector3 across{std::cos(direction + HALF_PI), std::sin(direction + HALF_PI), 0.0f};
    p.position = position + across * (width * 0.5f * c);
    p.position.z = 0.0f;
    p.color = color;
    p.bDontDraw = false;
    p.updateVisual();
}

void ExhaustRocket::tick(double, double dt)
{
    auto step = static_cast<float>(dt);
    for (int i = 0; i < count; ++i) {
        RocketExhaustParticle& p = particles[size_t(i)];
        p.position = p.position + p.velocity * step;
        p.color = EffectTools::withAlpha(p.color, static_cast<int>(255.0f - 255.0f * p.life));
        p.life += p.lifeRate * step;
        if (p.life >= 1.0f)
            respawn(p);
        else
            p.updateVisual();
    }
}

void ExhaustRocket::render()
{
    for (int i = 0; i < count; ++i)
        particles[size_t(i)].render();
}
