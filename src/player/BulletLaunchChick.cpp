#include "player/BulletLaunchChick.h"
#include "effects/EffectTools.h"
#include "effects/FallingFeather.h"
#include "enemies/EnemyLooks.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include <numbers>

const RuntimeClassRecord BulletLaunchChick::classRecord =
    registeredClassById<BulletLaunchChick, Bullet, gameclassid::BULLETLAUNCHCHICK>("BulletLaunchChick");

struct RpcBulletLaunchChickLaunch
    : RemoteCall<gameclassid::BULLETLAUNCHCHICK_LAUNCH, &BulletLaunchChick::local_launch, RPC::RPC_LOCAL> {};

const BulletLaunchChick::Kind BulletLaunchChick::CHICK = {"chick:0", 10.0f, "chickDies", 2, 8, "BulletLaunchChick::tick"};

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr float SCREAM_PITCH = 0.2f;
constexpr float FEATHER_DISTANCE = 25.0f;
constexpr int MAX_FEATHERS = 3;
}

const RuntimeClassRecord* BulletLaunchChick::getClass() const { return &classRecord; }

BulletLaunchChick::BulletLaunchChick() : BulletLaunchChick(CHICK) {}

// The spin is a local look: every machine draws its own.
BulletLaunchChick::BulletLaunchChick(const Kind& newKind) : kind(&newKind)
{
    setSprite(kind->sprite);
    spin = randomSpin(TWO_PI);
}

BulletLaunchChick::~BulletLaunchChick() = default;

float BulletLaunchChick::randomSpin(float low) { return (low + low * EffectTools::r()) * EffectTools::randomSign(); }

void BulletLaunchChick::launchTumbling(const Vector3& at, float newHeading, float newSpeed)
{
    setOwner(nullptr);
    setPosition(at.x, at.y, at.z);
    updateVisual();
    setHeading(newHeading);
    speed = newSpeed;
    EnemyLooks::playGroupSound(kind->scream, at, 0.0f, SCREAM_PITCH);
}

void BulletLaunchChick::local_launch(Vector3 at, float newHeading, float newSpeed)
{
    launchTumbling(at, newHeading, newSpeed);
}

void BulletLaunchChick::tick(double time, double dt)
{
    Bullet::tick(time, dt);
    flyStraight(speed, dt);
    NetRole* role = theRole();
    if (role && role->isServer()) {
        serverPointStep(kind->hitRadius, kind->tickName);
        return;
    }
    rotation.z += spin * static_cast<float>(dt);
    updateVisual();
    shedFeathers(dt);
}

void BulletLaunchChick::shedFeathers(double dt)
{
    if (!EffectTools::isHighDetail())
        return;
    featherTimer += dt;
    if (featherTimer < featherInterval)
        return;
    featherTimer = 0.0;
    GameController* gc = GameController::current();
    if (!gc || !gc->backEffectLayer || qelRand() % kind->featherOdds != 0)
        return;
    for (int n = qelRand() % MAX_FEATHERS + 1; n > 0; --n) {
        float distance = FEATHER_DISTANCE + FEATHER_DISTANCE * EffectTools::r();
        gc->backEffectLayer->addChild(
            new FallingFeather(kind->featherKind, position.x, position.y, position.z, TWO_PI * EffectTools::r(), distance));
    }
}

// The game object, then speed as a 16-bit float.
void BulletLaunchChick::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    packet->doFloat16(speed);
}

void BulletLaunchChick::rpc_local_launch(const Vector3& at, float newHeading, float newSpeed)
{
    RpcBulletLaunchChickLaunch::send(this, at, newHeading, newSpeed);
}
