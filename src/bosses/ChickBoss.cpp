#include "bosses/ChickBoss.h"
#include "enemies/Egg.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "game/GameController.h"
#include "game/MotionSequencer.h"
#include <numbers>

ChickBoss::ChickBoss(const ChickBossBody::Looks& looks, int hitPoints) : body(looks), startHitPoints(hitPoints)
{
    body.equip(*this);
}

ChickBoss::~ChickBoss() = default;

void ChickBoss::local_construct()
{
    Enemy::local_construct();
    rpc_local_setHitPoints(startHitPoints, -1);
    if (motionSequencer)
        motionSequencer->rpc_local_setHeadingMode(body.looks.headingMode);
    body.bobPhase = theRole()->random.getF(1.0f);
    for (const ChickBossBody::Sphere& sphere : body.spheres())
        addVolume(sphere.x, sphere.y, sphere.radius);
}

void ChickBoss::tick(double time, double dt)
{
    body.clockTime = time;
    body.advanceBob(dt);
    Enemy::tick(time, dt);
    ClientScope client;
    if (!client.isActive())
        return;
    body.animate(time, dt);
    onBobStep(body.lastBobPhase, body.bobPhase);
}

void ChickBoss::followMotion() { body.pose(*this); }

void ChickBoss::updateVisual()
{
    Enemy::updateVisual();
    body.follow(worldMatrix);
}

void ChickBoss::render()
{
    if (bHidden)
        return;
    body.draw();
    Enemy::render();
}

void ChickBoss::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    packet->doFloat16(body.bobPhase);
    // A phase from outside the cycle (or not a number) starts the cycle anew.
    if (!(body.bobPhase >= 0.0f && body.bobPhase < 1.0f))
        body.bobPhase = 0.0f;
}

void ChickBoss::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    Enemy::local_onHit(attacker, at, bKilled);
    body.onHit(*this, at, bKilled);
}

void ChickBoss::local_destroy(GameObject* killer)
{
    Enemy::local_destroy(killer);
    body.onDestroyed(*this);
}

void ChickBoss::addEnemyBullet(GameObject* bullet)
{
    bullet->rpc_netPostReplicate();
    bullet->rpc_local_onLoaded();
    GameController* gc = GameController::current();
    if (gc && gc->enemyBulletLayer)
        gc->enemyBulletLayer->rpc_local_addChild(bullet);
    else
        bullet->destroy();
}

void ChickBoss::dropEgg(Vector3 from, float speed, bool bSecondLook)
{
    auto* egg = new Egg;
    theRole()->registerObject(egg, 0);
    egg->rpc_local_launch(from, -std::numbers::pi_v<float> / 2.0f, speed, true, bSecondLook);
    addEnemyBullet(egg);
    EnemyLooks::playSound("eggDrop", from, -0.25f, 0.25f);
}
