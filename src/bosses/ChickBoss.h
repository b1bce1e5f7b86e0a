#pragma once
#include "bosses/ChickBossBody.h"
#include "enemies/Enemy.h"

// What the three chick boss families do alike as enemies: they build, pose,
// draw, wound and kill the shared body, and differ only in its looks and hit
// points. The families register themselves (each directly under Enemy); this
// class is not registered.
class ChickBoss : public Enemy {
public:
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
    // Every machine: an egg from the point falling straight down at the
    // speed, into the enemy-bullet layer, and its whistle on clients.
    static void dropEgg(Vector3 from, float speed, bool bSecondLook);
    // Every machine: a launched enemy bullet joins the enemy-bullet layer.
    static void addEnemyBullet(GameObject* bullet);
    // A bob step has taken the phase from before to after (clients only).
    virtual void onBobStep(float before, float after) {}
};
