#pragma once
#include "engine/Renderable.h"
#include <memory>

class ShipExhaustParticle;

// The flickering flame under a ship's engine with a spray of sparks behind it
// (the spray only with the High Detail setting). Its owner places and turns it,
// sets its thrust and picks one of the four flame colours.
class ExhaustSpaceship : public Renderable {
public:
    static constexpr int PARTICLES = 10;

    ExhaustSpaceship();
    ~ExhaustSpaceship() override;
    void tick(double time, double dt) override;
    // The flame, then the visible sparks on top.
    void render() override;

    void setThrust(float length, float strength);
    void colorizeExhaust(int colorIndex, UColor colour);
    // Hides the sparks; each comes back at its next respawn.
    void reset();
    void respawn(ShipExhaustParticle& p);

    std::unique_ptr<ShipExhaustParticle[]> particles;
    int count = PARTICLES;
    float widthScale = 1.0f;
    float lengthScale = 1.0f;
    float length = 16.0f;
    float sprayDistance = 100.0f;
    float strength = 1.0f;
};
