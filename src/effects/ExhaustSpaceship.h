#pragma once
#include "effects/ShipExhaustParticle.h"
#include "engine/Renderable.h"
#include <array>

// The flickering flame behind a ship with a spray of particles fanned out
// backwards. The owner places and turns it (position, rotation about z), sets
// its thrust and colour, and ticks and draws it. The particles are recycled,
// never created or deleted while the exhaust runs.
class ExhaustSpaceship : public Renderable {
public:
    static constexpr int PARTICLES = 10;

    ExhaustSpaceship();
    ~ExhaustSpaceship() override;

    void tick(double time, double dt) override;
    // The flame, then the particles over it.
    void render() override;

    // A strength above 1 also lengthens the flame.
    void setThrust(float newLength, float newStrength);
    // The flame's frame (0..3) and the particles' colour, a quarter of the way
    // from the colour to white.
    void colorizeExhaust(int colorIndex, UColor colour);
    // Hides every particle; each reappears at its next respawn.
    void reset();

    std::array<ShipExhaustParticle, PARTICLES> particles;
    float widthScale = 1.0f;
    float lengthScale = 1.0f;
    float length = 16.0f;
    float sprayDistance = 100.0f;
    float strength = 1.0f;

private:
    void respawn(ShipExhaustParticle& particle);
    void moveParticle(ShipExhaustParticle& particle, double dt);
    float flameHeight() const;
};
