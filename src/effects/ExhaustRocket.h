#pragma once
#include "engine/QelBase.h"
#include "engine/UColor.h"
#include "engine/Vector3.h"
#include <memory>

class RocketExhaustParticle;

// The stream of puffs behind a rocket or missile. Its owner holds it by value,
// writes where it is and which way it blows every frame, and ticks and draws
// it. A fixed set of puffs is recycled: a puff at the end of its life starts
// again at the current position.
class ExhaustRocket : public QelBase {
public:
    static constexpr int PARTICLES = 20;

    ExhaustRocket();
    ~ExhaustRocket() override;
    void tick(double time, double dt) override;
    // The puffs in array order; hidden ones draw nothing.
    void render() override;
    void respawn(RocketExhaustParticle& p);

    Vector3 position;
    float direction = 0.0f;
    float width = 8.0f;
    float speed = 100.0f;
    UColor color = 0xFFFFFFFF;
    std::unique_ptr<RocketExhaustParticle[]> particles;
    int count = PARTICLES;
};
