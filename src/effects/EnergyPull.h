#pragma once
#include "engine/Renderable.h"

class Skin;

// Light gathering into a point: two flares turning against each other while
// streaks are drawn in from round about, more and more of them, up to 50. It
// never ends by itself; its owner removes it. Types 0 blue, 1 red, 2 black.
class EnergyPull : public Renderable {
public:
    static constexpr int MAX_PARTICLES = 50;

    EnergyPull(float x, float y, float z, double spawnRate, float scale, double growRate, int type);
    ~EnergyPull() override;
    void tick(double time, double dt) override;
    // The inner flare, the streaks, then this flare on top.
    void render() override;
    // The streaks wanted at t seconds.
    int wantedParticles(double t) const;

    Vector3 centre;
    Renderable inner;
    float pullScale = 1.0f;
    double growRate = 1.0;
    double spawnRate = 1.0;
    Skin* particleSprite = nullptr;
};
