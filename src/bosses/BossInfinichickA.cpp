/*
 * Drives one of a pair of infinichicks, chosen by its side, through a looping script: entry down a
 * column and round an oval, a spiral of opposed big bolt pairs, a wander, a green charge, then
 * bursts of green bolts and back to wandering. Only the server moves the script on: tick leaves
 * the entry and wander states once their motion ends, and local_onStateChange sends fire calls
 * carrying the boss's position. local_fire runs on every machine and reads aimAngle, so the
 * spiral's angle is sent ahead of each pair. netCopy carries the script's state, shot counter, aim
 * and side.
 */
#include "bosses/BossInfinichickA.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "player/BulletBolt1Big.h"
#include "player/BulletBolt2Green.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

const RuntimeClassRecord BossInfinichickA::classRecord =
    registeredClassById<BossInfinichickA, BossInfinichick, gameclassid::BOSSINFINICHICKA>("BossInfinichickA");
const RuntimeClassRecord* BossInfinichickA::getClass() const { return &classRecord; }

namespace {
void constructInPlace(BossInfinichickA& boss, int side) { boss.local_construct(side); }
// The angle travels as its four raw bytes.
void setAimAngleInPlace(BossInfinichickA& boss, uint32_t bits) { boss.local_setAimAngle(std::bit_cast<float>(bits)); }

constexpr float PI = std::numbers::pi_v<float>;
constexpr UColor CHARGE_GREEN = 0xFF80FF00;
constexpr double SPIRAL_PAUSE = 0.1;
constexpr double SPIRAL_REST = 1.0;
constexpr double CHARGE_TIME = 1.0;
constexpr double BOLT_PAUSE = 0.25;
constexpr double BURST_REST = 0.5;
// The bolts start this far out, times the body's size.
constexpr float GREEN_BOLT_START = 50.0f;
constexpr float BIG_BOLT_START = 100.0f;
// The entry columns lie this fraction of the field's width from the centre.
constexpr float SIDE_X = 0.375f;
constexpr float OVAL_TANGENT = 500.0f;
}

using namespace gameclassid;
struct RpcBossInfinichickAConstruct : RemoteCall<BOSSINFINICHICKA_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};
struct RpcBossInfinichickAFire : RemoteCall<BOSSINFINICHICKA_FIRE, &BossInfinichickA::local_fire, RPC::RPC_LOCAL> {};
// Registered only: state changes arrive through the game object's call.
struct RpcBossInfinichickAOnStateChange
    : RemoteCall<BOSSINFINICHICKA_ONSTATECHANGE, &BossInfinichickA::local_onStateChange, RPC::RPC_LOCAL> {};
struct RpcBossInfinichickASetAimAngle : RemoteCall<BOSSINFINICHICKA_SETAIMANGLE, &setAimAngleInPlace, RPC::RPC_LOCAL> {};

BossInfinichickA::BossInfinichickA() : BossInfinichick(POINTS) {}

BossInfinichickA::~BossInfinichickA() = default;

void BossInfinichickA::local_construct(int newSide)
{
    BossInfinichick::local_construct();
    side = newSide;
    // Entering starts at once; its state change lays the entry path through enterAndCircle.
    rpc_local_gotoState(STATE_ENTERING, 0.0);
}

void BossInfinichickA::local_setAimAngle(float angle)
{
    // A non-finite angle is dropped, so the previous aim stays.
    if (std::isfinite(angle))
        aimAngle = angle;
}

// Sixteen directions a sixteenth of a turn apart, the second eight shifted by
// half a step; the right-hand boss turns the other way.
float BossInfinichickA::spiralAim(int pairs, int bossSide)
{
    // Example: with pairs at half the limit or more, the angle gains a further thirty-second of a
    // turn; side 1 mirrors the result.
    float a = static_cast<float>(pairs) / static_cast<float>(SPIRAL_PAIRS) * 2.0f * PI;
    if (pairs >= SPIRAL_PAIRS / 2)
        a += PI / 16.0f;
    return bossSide == 1 ? -a : a;
}

void BossInfinichickA::tick(double time, double dt)
{
    BossInfinichick::tick(time, dt);
    ServerScope server;
    // Clients and removed bosses never advance the script; the server waits for the current path
    // to finish.
    if (!server.isActive() || bRemoved || !isMoveOver())
        return;
    if (state == STATE_ENTERING)
        gotoState(STATE_SPIRAL, 0.0);
    else if (state == STATE_WANDERING)
        gotoState(STATE_CHARGE, 0.0);
}

void BossInfinichickA::fire(int kind)
{
    ServerScope server;
    if (server.isActive())
        rpc_local_fire(position, kind);
}

// Down the boss's side to the middle line, then once round the oval through
// both sides: the left boss over the top first, the right one under the
// bottom, half a lap apart.
void BossInfinichickA::enterAndCircle()
{
    Vector3 field = fieldSize();
    // Side 0 gives -0.375 of the width, side 1 +0.375: with a width of 800, x is -300 or 300.
    float x = -SIDE_X * field.x + 2.0f * SIDE_X * field.x * static_cast<float>(side);
    // For side 0 sigma is -1, so the oval's first tangent points up and the boss goes over the
    // top; side 1 starts downward.
    float sigma = side == 1 ? 1.0f : -1.0f;
    Vector3 down{0.0f, -field.y / 2.0f, 0.0f};
    appendPath({{Vector3{x, field.y, 0.0f}, down}, {Vector3{x, 0.0f, 0.0f}, down}}, false);
    appendPath({{Vector3{x, 0.0f, 0.0f}, Vector3{0.0f, -sigma * OVAL_TANGENT, 0.0f}},
                {Vector3{-x, 0.0f, 0.0f}, Vector3{0.0f, sigma * OVAL_TANGENT, 0.0f}}},
               true);
}

void BossInfinichickA::local_onStateChange()
{
    switch (state) {
    case STATE_ENTERING:
        enterAndCircle();
        break;
    case STATE_SPIRAL: {
        ServerScope server;
        if (server.isActive()) {
            // The angle goes out before the fire call, so every machine has the new aimAngle when
            // it launches the pair.
            RpcBossInfinichickASetAimAngle::send(this, std::bit_cast<uint32_t>(spiralAim(shotCount, side)));
            rpc_local_fire(position, FIRE_BOLT_PAIR);
        }
    }
        // This runs on every machine, outside the server scope, with shotCount as the counter that
        // picks the next spiral direction.
        repeatState(shotCount, SPIRAL_PAIRS, SPIRAL_PAUSE, STATE_WANDERING, SPIRAL_REST);
        break;
    case STATE_WANDERING:
        // The wander ends the motion that tick watches; when it finishes, the server moves to the
        // charge.
        appendWander();
        break;
    case STATE_CHARGE:
        fire(FIRE_CHARGE);
        // The green charge plays first, and the bolts follow after CHARGE_TIME.
        gotoState(STATE_BOLTS, CHARGE_TIME);
        break;
    case STATE_BOLTS:
        fire(FIRE_GREEN_BOLTS);
        repeatState(shotCount, BOLT_BURSTS, BOLT_PAUSE, STATE_WANDERING, BURST_REST);
        break;
    default:
        break;
    }
}

void BossInfinichickA::local_fire(Vector3 at, int kind)
{
    // The body's size scales how far out the bolts start.
    const float S = body.bodySize;
    switch (kind) {
    case FIRE_CHARGE:
        charge(at, CHARGE_GREEN);
        break;
    case FIRE_GREEN_BOLTS:
        boltVolley(at, GREEN_BOLT_START * S, []() -> BulletBolt* { return new BulletBolt2Green; });
        break;
    case FIRE_BOLT_PAIR:
        fireBolt(new BulletBolt1Big, at, BIG_BOLT_START * S, aimAngle);
        // The second bolt flies the opposite way, half a turn from the first.
        fireBolt(new BulletBolt1Big, at, BIG_BOLT_START * S, aimAngle + PI);
        playZap(at);
        break;
    default:
        break;
    }
}

void BossInfinichickA::netCopy(Packet* packet)
{
    BossInfinichick::netCopy(packet);
    serializeState(packet);
    packet->doInt(shotCount);
    packet->doBytes(&aimAngle, sizeof(aimAngle));
    packet->doInt(side);
    // The counter is kept within 0 to SPIRAL_PAIRS, and a non-finite aim falls back to 0.
    shotCount = std::clamp(shotCount, 0, SPIRAL_PAIRS);
    if (!std::isfinite(aimAngle))
        aimAngle = 0.0f;
}

void BossInfinichickA::rpc_local_construct(int newSide) { RpcBossInfinichickAConstruct::send(this, newSide); }
void BossInfinichickA::rpc_local_fire(Vector3 at, int kind) { RpcBossInfinichickAFire::send(this, at, kind); }
