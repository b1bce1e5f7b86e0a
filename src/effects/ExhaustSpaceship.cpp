/*
 * Runs a ship's exhaust flame, scaled from the thrust and flickering each tick. On High detail a
 * fixed set of particles also flies from across the flame's root to a point sprayDistance behind
 * it, fading as it goes. Each particle starts again when its life passes 1. setThrust and
 * colorizeExhaust change what later ticks and respawns use, and reset hides the particles until
 * each one respawns.
 */
#include "effects/ExhaustSpaceship.h"
#include "effects/EffectTools.h"
#include "engine/ErrorManager.h"
#include "engine/Utilities.h"
#include "render/ParticleSprites.h"
#include "render/Skin.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float PI = 3.1415927f;
constexpr float FLAME_LENGTH = 16.0f;
constexpr float SPRAY_PER_STRENGTH = 100.0f;
constexpr float PARTICLE_LIFE_RATE = 1.3f;
}

ExhaustSpaceship::ExhaustSpaceship()
{
    bSkipVisibility = true;
    // Each particle gets a random life, and respawn keeps only its fraction, so the particles
    // start out of step.
    for (auto& p : particles) {
        p.life = EffectTools::r();
        respawn(p);
    }
    // The skin has to be set here, before flameHeight reads pSkin->height.
    colorizeExhaust(0, 0xFFFFFFFF);
    length = FLAME_LENGTH;
    strength = 1.0f;
    lengthScale = FLAME_LENGTH / flameHeight();
    widthScale = 1.0f;
    sprayDistance = SPRAY_PER_STRENGTH;
    // The particles placed above are hidden again until their next respawn.
    reset();
}

ExhaustSpaceship::~ExhaustSpaceship() = default;

float ExhaustSpaceship::flameHeight() const { return pSkin->height; }

void ExhaustSpaceship::reset()
{
    for (auto& p : particles) {
        p.bDontDraw = true;
        p.life = EffectTools::r();
    }
}

void ExhaustSpaceship::setThrust(float newLength, float newStrength)
{
    // Strength 2 with length 16 gives a flame 32 long; strength 0.5 keeps it at 16.
    length = newStrength > 1.0f ? newLength * newStrength : newLength;
    lengthScale = length / flameHeight();
    widthScale = newStrength;
    sprayDistance = newStrength * SPRAY_PER_STRENGTH;
    strength = newStrength;
}

void ExhaustSpaceship::colorizeExhaust(int colorIndex, UColor colour)
{
    qelAssert(colorIndex >= 0 && colorIndex < 4, "colorIndex<4", "ExhaustSpaceship::colorizeExhaust");
    setSkin(ParticleSprites::subImage("exhaustSpaceship", colorIndex));
    UColor particleColour = lerpColor(colour, 0xFFFFFFFF, 0.25f);
    for (auto& p : particles)
        p.color = particleColour;
}

// A new puff starts somewhere across the flame's root and flies straight back,
// the fan spreading over an eighth of a turn; those at the edges are fainter.
void ExhaustSpaceship::respawn(ShipExhaustParticle& p)
{
    float c = 2.0f * EffectTools::r() - 1.0f;
    float offset = length * c / 4.0f;
    // Keeps only the fractional part, so a life of 1.2 carries on at 0.2 and the particles stay
    // staggered.
    p.life -= std::floor(p.life);
    p.lifeRate = PARTICLE_LIFE_RATE;
    p.setScale((0.5f + 0.5f * std::cos(c * PI / 2.0f)) * 0.5f);
    // d points backwards from the heading, swept from -π/16 to +π/16 as c runs from -1 to 1.
    float d = rotation.z + PI + ((c + 1.0f) / 2.0f) * PI / 8.0f - PI / 16.0f;
    // The start is shifted across the flame by up to a quarter of length on either side.
    p.start = position + Vector3{std::cos(d + PI / 2.0f), std::sin(d + PI / 2.0f), 0.0f} * offset;
    p.end = p.start + Vector3{std::cos(d), std::sin(d), 0.0f} * sprayDistance;
    p.bDontDraw = false;
    // c = 0 gives alpha 255 and c = ±1 gives 32.
    p.baseAlpha = static_cast<uint8_t>(255.0f - 223.0f * std::fabs(c));
}

void ExhaustSpaceship::moveParticle(ShipExhaustParticle& p, double dt)
{
    p.life += p.lifeRate * static_cast<float>(dt);
    // A respawned particle is placed at its new fractional life straight away, so it is never
    // drawn at a life of 1 or more.
    if (p.life >= 1.0f)
        respawn(p);
    p.position.interpolate(p.start, p.end, p.life, 1);
    p.updateVisual();
    auto alpha = static_cast<UColor>(static_cast<float>(p.baseAlpha) * (1.0f - p.life));
    p.color = (p.color & 0x00FFFFFF) | (alpha << 24);
}

// The flame flickers, growing wider as it grows shorter.
void ExhaustSpaceship::tick(double time, double dt)
{
    // w swings at 64 radians per second between ±strength/8, at most ±0.25. Width grows by 1 + w
    // while length divides by 1 + w/4.
    float w = std::min(strength * 0.125f, 0.25f) * static_cast<float>(std::sin(64.0 * time));
    scale = {widthScale * (1.0f + w), lengthScale / (1.0f + 0.25f * w), 1.0f};
    updateVisual();
    // On Low detail the particles are not moved.
    if (EffectTools::isHighDetail())
        for (auto& p : particles)
            moveParticle(p, dt);
    QelBase::tick(time, dt);
}

void ExhaustSpaceship::render()
{
    Renderable::render();
    for (auto& p : particles)
        p.render();
}
