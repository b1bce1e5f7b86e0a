#pragma once
#include "enemies/Enemy.h"
#include <vector>

class Skin;

// The boss of the eighth planet: an animated core at the middle of a group
// whose wave sends rings of barrier blocks circling round it. Twenty seconds
// after it starts it fires bursts of three aimed bolts every three seconds.
// No hit takes more than 5000 of its hit points, and killing it while a
// barrier still surrounds it is rewarded with three satellites.
class BossAppleCore : public Enemy {
public:
    static constexpr int HIT_POINTS = 50000;
    static constexpr int POINTS = 100000;
    static constexpr int MAX_DAMAGE = 5000;
    static constexpr double FIRST_SHOT = 20.0;
    static constexpr double BURST_PAUSE = 3.0;
    static constexpr int SHOTS_PER_BURST = 3;
    static constexpr double SHOT_PAUSE = 0.25;
    static constexpr float BOLT_SPEED = 512.0f;
    static constexpr int SATELLITES = 3;

    BossAppleCore();
    ~BossAppleCore() override;
    const RuntimeClassRecord* getClass() const override;

    // The motion, the clients' animation (a cycle a second), then the enemy
    // (the fire timer).
    void tick(double time, double dt) override;
    // The enemy, hit points, the scale of the zoom and one volume.
    void local_construct() override;
    // The enemy's death, every enemy bullet cleared, the server's satellites
    // while a barrier is left, and the clients' blast.
    void local_destroy(GameObject* killer) override;
    // Server: a bolt at a random player's ship, when there is one; clients:
    // the zap.
    void local_fire(Vector3 at, int kind) override;

    void rpc_local_construct();

    // The animation frame at the phase (0 to 1) of that many frames.
    static int frameAt(float phase, int frames);

    static const RuntimeClassRecord classRecord;

    std::vector<Skin*> frames;
    float animationPhase = 0.0f;

private:
    // Server: whether any other member of the core's group is left.
    bool isGuarded() const;
};
