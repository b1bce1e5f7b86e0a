/*
 * Gives the chick boss families their shared enemy behaviour around one ChickBossBody, plus
 * helpers for their attacks. The constructor builds the body from a family's looks and lets it
 * equip the enemy. local_construct sets hit points, heading mode, a random bob phase and the
 * body's three collision spheres. Each tick moves the bob on before Enemy::tick, which poses the
 * body through followMotion, then animates the members on clients. updateVisual hands the world
 * matrix to the members, and render draws them before the enemy. The helpers fire eggs and bolts,
 * queue shakes, wanders and paths on the motion sequencer, and count repeated shots of a state.
 */
#include "bosses/ChickBoss.h"
#include "effects/EffectTools.h"
#include "effects/RingWave.h"
#include "enemies/Egg.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "game/GameController.h"
#include "engine/ServerScope.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionLissajous.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionWander.h"
#include "player/BulletBolt.h"
#include <cmath>
#include <numbers>

namespace {
// The shake of a charge, and its ring.
constexpr float SHAKE_RADIUS = 10.0f;
// The shake's values go to MotionLissajous::rpc_local_configure as given.
constexpr float SHAKE_RATE = 5.0f;
constexpr float SHAKE_DECAY = 1.0f;
// Scaled by body size in charge, so the superchick's size 2.0 gives a ring of 1000.
constexpr float CHARGE_RING = 500.0f;
// The wander's range in fractions of the half play field.
constexpr float WANDER_LEFT = -0.8f;
// Passed to the wander with WANDER_LEFT and WANDER_BOTTOM, bounding it more tightly at the bottom
// than at the top.
constexpr float WANDER_TOP = 0.8f;
constexpr float WANDER_RIGHT = 0.8f;
constexpr float WANDER_BOTTOM = -0.5f;
}

// equip copies the family's weak and resisted damage kinds and its loot onto this enemy.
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
    // A random start, so that two bosses of one family do not bob in step.
    body.bobPhase = theRole()->random.getF(1.0f);
    for (const ChickBossBody::Sphere& sphere : body.spheres())
        addVolume(sphere.x, sphere.y, sphere.radius);
}

void ChickBoss::tick(double time, double dt)
{
    // onHit measures the feather pause against this clock, so it is stored before anything in the
    // tick can cause a hit.
    body.clockTime = time;
    // The bob moves on before Enemy::tick, so the pose built in followMotion uses this tick's
    // phase.
    body.advanceBob(dt);
    Enemy::tick(time, dt);
    ClientScope client;
    if (!client.isActive())
        return;
    // Only clients animate and hear bob steps; the server stops after the enemy's tick.
    body.animate(time, dt);
    // A wrap shows as after below before. For example, phase 0.99 with dt 0.05 gives 0.99 + 0.025,
    // which fmod wraps to 0.015.
    onBobStep(body.lastBobPhase, body.bobPhase);
}

void ChickBoss::followMotion() { body.pose(*this); }

void ChickBoss::updateVisual()
{
    Enemy::updateVisual();
    // Runs after the enemy's own update so the members take the current world matrix.
    body.follow(worldMatrix);
}

void ChickBoss::render()
{
    // A hidden boss draws neither its body nor the enemy part.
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
    // The body's handling removes every enemy bullet as well as showing the death effects.
    body.onDestroyed(*this);
}

void ChickBoss::dropEgg(Vector3 at, float dx, float dy, float speed, bool bSecondLook) const
{
    // Offsets count in body sizes: with S 2.0 and dx 0.5 the egg starts one unit right of at.
    // Heading -pi/2 sends it straight down.
    const float S = body.bodySize;
    launchEnemyShot<Egg>(Vector3{at.x + S * dx, at.y + S * dy, at.z}, -std::numbers::pi_v<float> / 2.0f, speed, true,
                         bSecondLook);
    EnemyLooks::playSound("eggDrop", at, -0.25f, 0.25f);
}

void ChickBoss::fireBolt(BulletBolt* bolt, Vector3 at, float distance, float heading)
{
    registerEnemyShot(bolt);
    // Starts the bolt distance units out along the heading; for example, distance 40 with heading
    // 0 starts it at at.x + 40.
    bolt->rpc_local_launch(Vector3{at.x + distance * std::cos(heading), at.y + distance * std::sin(heading), at.z},
                           heading, BOLT_SPEED);
    addEnemyShot(bolt);
}

void ChickBoss::boltVolley(Vector3 at, float distance, BulletBolt* (*make)())
{
    for (int i = 0; i < BOLTS_PER_VOLLEY; ++i)
        fireBolt(make(), at, distance, theRole()->random.getF(2.0f * std::numbers::pi_v<float>));
    playZap(at);
}

void ChickBoss::playZap(Vector3 at) { EnemyLooks::playSound("zap4", at, -0.5f, -0.5f); }

void ChickBoss::charge(Vector3 at, UColor ringColour)
{
    // canMove can refuse, and then there is no shake and no ring.
    if (!canMove("ChickBoss::charge"))
        return;
    auto* shake = new MotionLissajous;
    // Each motion is registered, configured, replicated and loaded before the sequencer gets it;
    // appendWander and appendPath follow the same order.
    theRole()->registerObject(shake, 0);
    shake->rpc_local_configure(SHAKE_RADIUS, SHAKE_RATE, SHAKE_DECAY, 0.0f);
    shake->rpc_netPostReplicate();
    shake->rpc_local_onLoaded();
    motionSequencer->rpc_local_append(shake);
    ClientScope client;
    GameController* gc = GameController::current();
    // The shake above is queued whatever the role; the ring and sound need a client with a
    // controller and a back effect layer.
    if (!client.isActive() || !gc || !gc->backEffectLayer)
        return;
    if (Quad* ring = EffectTools::findSprite("ringC:0"))
        gc->backEffectLayer->addChild(
            new RingWave(ring, at.x, at.y, at.z, ringColour, CHARGE_RING * body.bodySize, 0.5, 1.0));
    EnemyLooks::playSound("chargeWarning", at, 0.0f, 0.0f);
}

void ChickBoss::appendWander()
{
    ServerScope server;
    // Only the server creates the wander object.
    if (!server.isActive())
        return;
    auto* wander = new MotionWander;
    theRole()->registerObject(wander, 0);
    wander->rpc_local_configure(WANDER_SPEED, false, WANDER_LEFT, WANDER_TOP, WANDER_RIGHT, WANDER_BOTTOM,
                                WANDER_TANGENT);
    wander->rpc_netPostReplicate();
    wander->rpc_local_onLoaded();
    wander->rpc_local_setEasing(EASING_SMOOTH);
    motionSequencer->rpc_local_append(wander);
}

bool ChickBoss::isMoveOver() const
{
    // False without a sequencer, so a boss without one never counts its move as over.
    return motionSequencer && !motionSequencer->getNext() && motionSequencer->countChildren() == 0;
}

void ChickBoss::appendPath(std::initializer_list<std::pair<Vector3, Vector3>> points, bool bClosed)
{
    if (!canMove("ChickBoss::appendPath"))
        return;
    auto* path = new MotionBezier;
    theRole()->registerObject(path, 0);
    path->rpc_local_setSpeed(WANDER_SPEED, false);
    path->rpc_netPostReplicate();
    path->rpc_local_onLoaded();
    path->rpc_local_setEasing(EASING_SMOOTH);
    // Points are added in list order, each with its own tangent.
    for (const auto& [point, tangent] : points)
        path->rpc_local_addPoint(point, tangent);
    if (bClosed)
        path->rpc_local_closePath();
    motionSequencer->rpc_local_append(path);
}

Vector3 ChickBoss::fieldSize()
{
    GameController* gc = GameController::current();
    // Without a controller the size is the zero vector.
    if (!gc)
        return {};
    FloatRect field = gc->getPlayfieldRect();
    // Width is x1 - x0 and height is y0 - y1.
    return {field.x1 - field.x0, field.y0 - field.y1, 0.0f};
}

void ChickBoss::repeatState(int32_t& shots, int limit, double pause, int next, double rest)
{
    // The state is saved before gotoState(0) overwrites it.
    int repeated = state;
    // With limit 3 and shots at 0, the first two calls repeat the state and the third resets the
    // count and moves to next, so the state fires three times.
    if (++shots < limit) {
        // Going through state 0 makes the repeat a change from 0 back to the saved state after the
        // pause.
        gotoState(0, 0.0);
        gotoState(repeated, pause);
        return;
    }
    shots = 0;
    gotoState(next, rest);
}
