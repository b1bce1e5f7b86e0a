#pragma once
#include "engine/QelBase.h"
#include "engine/UColor.h"
#include "engine/Vector3.h"

// One burning fragment of a FireTrailBurst: it flies under gravity for 1 / rate
// seconds and leaves a pair of puffs every 0.075 s of real time, smoke beneath
// and flame above, both shrinking and changing colour with its age. It is not
// drawn itself and goes once its last puff has gone.
class FireTrailEmitter : public QelBase {
public:
    static constexpr double SPAWN_INTERVAL = 0.075;

    FireTrailEmitter(float x, float y, float z, float angle, float speed, float size, double rate,
                     double startTime, UColor flameStart, UColor flameEnd, UColor smokeStart, UColor smokeEnd);
    ~FireTrailEmitter() override;
    void tick(double time, double dt) override;

    // Own children: the smoke puffs first, the flame puffs over them.
    QelBase* smokeGroup;
    QelBase* flameGroup;
    double spawnTimer = SPAWN_INTERVAL;
    double spawnInterval = SPAWN_INTERVAL;
    Vector3 position;
    Vector3 previousPosition;
    Vector3 velocity;
    double rate;
    float size;
    UColor flameStart, flameEnd;
    UColor smokeStart, smokeEnd;

private:
    void spawnPuffs(float u, float motionAngle);
};
