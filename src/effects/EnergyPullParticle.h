#pragma once
#include "engine/Renderable.h"

// A streak of light drawn into a centre: its head reaches the centre after
// 0.25 s and its tail follows by 0.5 s, when it is gone.
class EnergyPullParticle : public Renderable {
public:
    EnergyPullParticle(Skin* sprite, float x, float y, float z, float distance, float angle);
    ~EnergyPullParticle() override;
    void tick(double time, double dt) override;

    Vector3 centre;
    float angle = 0.0f;
    float distance = 0.0f;
};
