/*
 * Runs a straight-flying tumbling bullet whose looks come from a shared Kind record. Launch places
 * it, sets heading and speed, and plays the kind's scream. Each tick moves it on every machine.
 * The server then does the hit step and returns; clients instead spin the sprite and, at High
 * detail, may shed feathers. Speed is replicated after the Bullet state.
 */
#include "player/TumblingBullet.h"
#include "effects/EffectTools.h"
#include "effects/FallingFeather.h"
#include "enemies/EnemyLooks.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/QelRandom.h"
#include "game/GameController.h"
#include <numbers>

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr float SCREAM_PITCH = 0.2f;
constexpr float FEATHER_DISTANCE = 25.0f;
constexpr int MAX_FEATHERS = 3;
}

// The spin is a local look: every machine draws its own.
TumblingBullet::TumblingBullet(const Kind& newKind) : kind(&newKind)
{
    setSprite(kind->sprite);
    // The spin is between 2π and 4π radians a second, in either direction.
    spin = randomSpin(TWO_PI);
}

TumblingBullet::~TumblingBullet() = default;

float TumblingBullet::randomSpin(float low) { return (low + low * EffectTools::r()) * EffectTools::randomSign(); }

void TumblingBullet::launchTumbling(const Vector3& at, float newHeading, float newSpeed)
{
    setOwner(nullptr);
    setPosition(at.x, at.y, at.z);
    updateVisual();
    setHeading(newHeading);
    speed = newSpeed;
    EnemyLooks::playGroupSound(kind->scream, at, 0.0f, SCREAM_PITCH);
}

void TumblingBullet::tick(double time, double dt)
{
    // Movement runs on every machine, so server and clients advance the bullet the same way.
    Bullet::tick(time, dt);
    flyStraight(speed, dt);
    NetRole* role = theRole();
    if (role && role->isServer()) {
        serverPointStep(kind->hitRadius, kind->tickName);
        // The server returns before the spin and feathers, which are client-only visuals.
        return;
    }
    rotation.z += spin * static_cast<float>(dt);
    updateVisual();
    shedFeathers(dt);
}

void TumblingBullet::shedFeathers(double dt)
{
    if (!EffectTools::isHighDetail())
        return;
    featherTimer += dt;
    if (featherTimer < featherInterval)
        return;
    // Reset to zero, not reduced by the interval, so any leftover time is dropped.
    featherTimer = 0.0;
    GameController* gc = GameController::current();
    // Checked once per interval, a draw sheds feathers with odds of one in featherOdds.
    if (!gc || !gc->backEffectLayer || qelRand() % kind->featherOdds != 0)
        return;
    // One to three feathers, each falling 25 to 50 units in a random direction.
    for (int n = qelRand() % MAX_FEATHERS + 1; n > 0; --n) {
        float distance = FEATHER_DISTANCE + FEATHER_DISTANCE * EffectTools::r();
        gc->backEffectLayer->addChild(
            new FallingFeather(kind->featherKind, position.x, position.y, position.z, TWO_PI * EffectTools::r(), distance));
    }
}

// The game object, then speed as a 16-bit float.
void TumblingBullet::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    packet->doFloat16(speed);
}
