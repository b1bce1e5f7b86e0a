#pragma once
#include "engine/Renderable.h"

// One particle of a VentBurst: it decelerates along its flight for 1 / rate
// seconds on a circle that widens to 20 units, shrinking away. It is kept and
// drawn even off screen.
class VentParticle : public Renderable {
public:
    static constexpr float SWIRL_RADIUS = 20.0f;

    VentParticle(float x, float y, float z, float distance, float angle, double rate, UColor colour);
    ~VentParticle() override;
    void tick(double time, double dt) override;

    Vector3 start;
    Vector3 end;
    double rate;
    float swirlAngle;

private:
    void show(float u);
};
