/*
 * Drives the first superchick through a state machine. The server's tick picks the next state when
 * a move ends. Every machine runs local_onStateChange; each state asks fire, which only the server
 * turns into rpc_local_fire, and local_fire then draws the warning, beam, charge, bolts or egg.
 * shotCount carries the repeat count and travels in netCopy together with the state.
 */
#include "bosses/BossSuperchickA.h"
#include "bosses/NamedBullet.h"
#include "enemies/EnemyLooks.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "player/BulletBolt1BigMagenta.h"
#include <algorithm>
#include <cmath>
#include <numbers>

const RuntimeClassRecord BossSuperchickA::classRecord =
    registeredClassById<BossSuperchickA, BossSuperchick, gameclassid::BOSSSUPERCHICKA>("BossSuperchickA");
const RuntimeClassRecord* BossSuperchickA::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcBossSuperchickAConstruct : RemoteCall<BOSSSUPERCHICKA_CONSTRUCT, &BossSuperchickA::local_construct, RPC::RPC_LOCAL> {};
struct RpcBossSuperchickAFire : RemoteCall<BOSSSUPERCHICKA_FIRE, &BossSuperchickA::local_fire, RPC::RPC_LOCAL> {};
// Registered only: state changes arrive through the game object's call.
struct RpcBossSuperchickAOnStateChange
    : RemoteCall<BOSSSUPERCHICKA_ONSTATECHANGE, &BossSuperchickA::local_onStateChange, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr UColor WARNING_RED = 0xFFFF0000;
constexpr float BEAM_SPREAD = PI / 8.0f;
constexpr float BEAM_RATE = 0.25f;
constexpr float BEAM_FADE = 0.125f;
constexpr double WARNING_TIME = 1.0;
constexpr double BEAM_TIME = 3.0;
constexpr double CHARGE_TIME = 1.0;
constexpr double BOLT_PAUSE = 0.25;
constexpr double EGG_PAUSE = 0.05;
constexpr double BARRAGE_REST = 0.5;
constexpr float BOLT_START = 100.0f;
constexpr float EGG_SPREAD = 100.0f;
constexpr float EGG_DROP = 100.0f;
constexpr float EGG_SPEED_MIN = 50.0f;
constexpr float EGG_SPEED_RANGE = 200.0f;
}

BossSuperchickA::BossSuperchickA() : BossSuperchick(HIT_POINTS, POINTS) {}

BossSuperchickA::~BossSuperchickA() = default;

void BossSuperchickA::local_construct()
{
    BossSuperchick::local_construct();
    // The drop starts at 1.5 field heights above the centre.
    enter(ENTRY_START);
}

int BossSuperchickA::nextAfterMove(int state, float y, int draw15)
{
    if (state == STATE_ENTERING)
        return STATE_WARNING;
    if (state != STATE_WANDERING)
        return 0;
    // At or below the middle, the charge comes next.
    if (y <= 0.0f)
        return STATE_CHARGE;
    // Two draws in three pick eggs. For example, 7 % 3 = 1 gives eggs, and 9 % 3 = 0 gives the
    // warning.
    return draw15 % 3 != 0 ? STATE_EGGS : STATE_WARNING;
}

void BossSuperchickA::tick(double time, double dt)
{
    BossSuperchick::tick(time, dt);
    ServerScope server;
    // Only the server chooses, and only once a move has ended on a live boss.
    if (!server.isActive() || bRemoved || !isMoveOver())
        return;
    if (state != STATE_ENTERING && state != STATE_WANDERING)
        return;
    if (int next = nextAfterMove(state, position.y, rand15()))
        gotoState(next, 0.0);
}

void BossSuperchickA::fire(int kind)
{
    ServerScope server;
    // On a client this does nothing; the effect arrives through the server's call.
    if (server.isActive())
        rpc_local_fire(position, kind);
}

void BossSuperchickA::local_onStateChange()
{
    switch (state) {
    case STATE_WANDERING:
        appendWander();
        break;
    case STATE_WARNING:
        fire(FIRE_WARNING);
        // The ring beam follows after one second of warning, and wandering follows after the
        // beam's three seconds.
        gotoState(STATE_RING_BEAM, WARNING_TIME);
        break;
    case STATE_RING_BEAM:
        fire(FIRE_RING_BEAM);
        gotoState(STATE_WANDERING, BEAM_TIME);
        break;
    case STATE_CHARGE:
        fire(FIRE_CHARGE);
        gotoState(STATE_BOLTS, CHARGE_TIME);
        break;
    case STATE_BOLTS:
        fire(FIRE_BOLTS);
        // repeatState is given shotCount, the limit of 5 bursts, a 0.25 s pause, and wandering
        // after a 0.5 s rest.
        repeatState(shotCount, BOLT_BURSTS, BOLT_PAUSE, STATE_WANDERING, BARRAGE_REST);
        break;
    case STATE_EGGS:
        fire(FIRE_EGG);
        // Same as the bolts, with 10 eggs 0.05 s apart.
        repeatState(shotCount, EGGS, EGG_PAUSE, STATE_WANDERING, BARRAGE_REST);
        break;
    default:
        break;
    }
}

void BossSuperchickA::local_fire(Vector3 at, int kind)
{
    switch (kind) {
    case FIRE_WARNING:
        showWarning(at);
        break;
    case FIRE_RING_BEAM:
        // The beam points down from the given point with a spread of pi / 8.
        NamedBullet::launchTaper(RING_BEAM_CLASS, this, at, -PI / 2.0f, BEAM_SPREAD, BEAM_RATE, BEAM_FADE);
        break;
    case FIRE_CHARGE:
        charge(at, WARNING_RED);
        break;
    case FIRE_BOLTS:
        boltVolley(at, BOLT_START, [] () -> BulletBolt* { return new BulletBolt1BigMagenta; });
        break;
    case FIRE_EGG:
        egg(at);
        break;
    default:
        break;
    }
}

// Two red lines either side of the beam's path and the cone between them.
void BossSuperchickA::showWarning(Vector3 at)
{
    for (float side : {1.0f, -1.0f})
        warnLine(at, side * PI / 16.0f - PI / 2.0f, 1.0f, WARNING_RED);
    warnCone(at, -PI / 2.0f, BEAM_SPREAD, WARNING_RED);
}

void BossSuperchickA::egg(Vector3 at)
{
    // The role's shared generator is used, so each machine draws the same values in the same
    // order.
    NetRandom& random = theRole()->random;
    // The horizontal offset is centred on zero, and the vertical offset is kept at or below zero.
    float dx = random.getF(EGG_SPREAD) - EGG_SPREAD / 2.0f;
    float dy = random.getF(EGG_DROP) - EGG_DROP;
    float speed = random.getF(EGG_SPEED_RANGE) + EGG_SPEED_MIN;
    dropEgg(at, dx, dy, speed, true);
}

void BossSuperchickA::netCopy(Packet* packet)
{
    BossSuperchick::netCopy(packet);
    serializeState(packet);
    packet->doInt(shotCount);
    // A received count is clamped to 0 to 10. For example, 14 becomes 10.
    shotCount = std::clamp(shotCount, 0, EGGS);
}

void BossSuperchickA::rpc_local_construct() { RpcBossSuperchickAConstruct::send(this); }
void BossSuperchickA::rpc_local_fire(Vector3 at, int kind) { RpcBossSuperchickAFire::send(this, at, kind); }
