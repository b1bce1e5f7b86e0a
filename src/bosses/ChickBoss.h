#pragma once
#include "bosses/ChickBossBody.h"
#include "enemies/Enemy.h"
#include <initializer_list>
#include <utility>

class BulletBolt;

// What the three chick boss families do alike as enemies: they build, pose,
// draw, wound and kill the shared body, and differ only in its looks and hit
// points. The families register themselves (each directly under Enemy); this
// class is not registered.
class ChickBoss : public Enemy {
public:
    static constexpr float BOLT_SPEED = 256.0f;
    static constexpr int BOLTS_PER_VOLLEY = 4;
    static constexpr float WANDER_SPEED = 200.0f;
    static constexpr float WANDER_TANGENT = 200.0f;
    // Smooth start and stop.
    static constexpr int EASING_SMOOTH = 5;
    ChickBoss(const ChickBossBody::Looks& looks, int hitPoints);
    ~ChickBoss() override;

    // The bob, the enemy's tick (which poses the body), then the clients'
    // animation of the members.
    void tick(double time, double dt) override;
    // The members back to front, then the enemy.
    void render() override;
    // The enemy's state, then the bob phase (16-bit float).
    void netCopy(Packet* packet) override;
    // The members take the boss's world matrix.
    void updateVisual() override;

    // Hit points, heading mode, a shared bob phase and the three spheres.
    void local_construct() override;
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;
    void local_destroy(GameObject* killer) override;

    ChickBossBody body;
    int32_t startHitPoints;

protected:
    void followMotion() override;
    // Every machine: an egg from the fire point offset by (dx, dy) body sizes,
    // falling straight down at the speed, into the enemy-bullet layer; its
    // whistle on clients at the fire point itself.
    void dropEgg(Vector3 at, float dx, float dy, float speed, bool bSecondLook) const;
    // Every machine: the bolt, registered and launched from the distance out
    // along the heading at the bolts' speed, into the enemy-bullet layer.
    static void fireBolt(BulletBolt* bolt, Vector3 at, float distance, float heading);
    // Every machine: four bolts of the kind in directions from the shared
    // generator, then the zap.
    static void boltVolley(Vector3 at, float distance, BulletBolt* (*make)());
    static void playZap(Vector3 at);
    // Every machine: the boss shakes on the spot for a second; clients: a
    // ring of the colour gathers and the charge whines.
    void charge(Vector3 at, UColor ringColour);
    // Server: a wander over the upper play field.
    void appendWander();
    // Nothing is queued on the sequencer or playing out of it.
    bool isMoveOver() const;
    // Every machine: a path at the bosses' speed, eased at both ends, through
    // the points with their tangents, closed when asked, appended.
    void appendPath(std::initializer_list<std::pair<Vector3, Vector3>> points, bool bClosed);
    // One more shot of a repeated state: the state again after the pause
    // while fewer than the limit have been fired, else the count back to 0
    // and the next state after the rest.
    void repeatState(int32_t& shots, int limit, double pause, int next, double rest);
    // The play field's width and height.
    static Vector3 fieldSize();
    // A bob step has taken the phase from before to after (clients only).
    virtual void onBobStep(float before, float after) {}
};
