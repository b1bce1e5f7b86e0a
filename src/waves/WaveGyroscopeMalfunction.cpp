/*
 * Runs the gyroscope wave. The tick keeps a timer on the server only and, each time the timer
 * reaches gyroInterval, has the controller turn the scroll direction to a fresh angle. createWave
 * speaks a bubble and sets 32 Vorlens wandering from random points just beyond the field edges, at
 * most MAX_ACTIVE at once through a limited group. Showing the title also raises a danger sign.
 */
#include "waves/WaveGyroscopeMalfunction.h"
#include "app/Global.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <numbers>

const RuntimeClassRecord WaveGyroscopeMalfunction::classRecord =
    registeredClassById<WaveGyroscopeMalfunction, Wave, gameclassid::WAVEGYROSCOPEMALFUNCTION>("WaveGyroscopeMalfunction");
const RuntimeClassRecord* WaveGyroscopeMalfunction::getClass() const { return &classRecord; }

// Both calls are bound with RPC_LOCAL to their matching local_ methods.
struct RpcWaveGyroscopeMalfunctionShowTitle
    : RemoteCall<gameclassid::WAVEGYROSCOPEMALFUNCTION_SHOWTITLE, &WaveGyroscopeMalfunction::local_showTitle,
                 RPC::RPC_LOCAL> {};
struct RpcWaveGyroscopeMalfunctionCreateWave
    : RemoteCall<gameclassid::WAVEGYROSCOPEMALFUNCTION_CREATEWAVE, &WaveGyroscopeMalfunction::local_createWave,
                 RPC::RPC_LOCAL> {};

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr float PI = std::numbers::pi_v<float>;
constexpr float SIGN_RADIUS = 100.0f;
// The Vorlens start just outside the field, 50 units beyond its edge.
constexpr float OUTSIDE_MARGIN = 50.0f;
constexpr int LOOK_AT_SHIP = Vorlen::LOOK_AT_SHIP;
constexpr int HEADING_MODE = 1;
constexpr int ENTRY_ONCE = 2;
constexpr float WANDER_SPEED = 100.0f;
constexpr float WANDER_EXTENT = 0.9f;
constexpr float WANDER_TANGENT = 200.0f;

// A new direction from the server's own generator; it travels in the call.
float gyroAngle() { return static_cast<float>(qelRand() & 0xFFFF) / 32768.0f * TWO_PI; }

}

WaveGyroscopeMalfunction::WaveGyroscopeMalfunction() { titleText = textid::WAVEGYROSCOPEMALFUNCTION; }

void WaveGyroscopeMalfunction::tick(double time, double dt)
{
    Wave::tick(time, dt);
    ServerScope server;
    // Clients skip the timer entirely and turn only when the server's call arrives.
    if (!server.isActive())
        return;
    gyroTimer += dt;
    if (gyroTimer < gyroInterval)
        return;
    // Reset to zero rather than reduced by the interval, so any overshoot past gyroInterval is
    // dropped and each period lasts at least gyroInterval.
    gyroTimer = 0.0;
    if (GameController* gc = GameController::current())
        gc->rpc_local_setScrollAngle(gyroAngle(), 1.0f / TURN_SECONDS);
}

void WaveGyroscopeMalfunction::local_showTitle()
{
    Wave::local_showTitle();
    showLowDangerZone(SIGN_RADIUS);
}

void WaveGyroscopeMalfunction::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    say(textid::BUBBLEGYROSCOPEMALFUNCTION);
    WaveBuilder build(*gc);
    EnemyGroupLimited* group = build.limitedGroup(MAX_ACTIVE);
    FloatRect field = gc->getPlayfieldRect();
    // The margin scales with zoom, e.g. 75 units at zoom 1.5.
    float margin = OUTSIDE_MARGIN * zoom;
    NetRandom& random = theRole()->random;
    for (int n = 0; n < VORLENS; ++n) {
        // One draw per Vorlen from the shared NetRandom, always in this order.
        float a = random.getF(TWO_PI);
        // The ray runs from the origin opposite to a, so each Vorlen starts beyond the edge on the
        // far side and is placed facing a, back across the middle. Each rectangle edge is moved
        // out by the margin.
        Vector3 start = rayToRectEdge(0.0f, 0.0f, 0.0f, a + PI, field.x0 - margin, field.y0 + margin,
                                      field.x1 + margin, field.y1 - margin);
        Vorlen* vorlen = build.vorlen(-n, LOOK_AT_SHIP, group);
        WaveBuilder::setModes(vorlen, HEADING_MODE, ENTRY_ONCE);
        WaveBuilder::placeAt(vorlen, start, a);
        WaveBuilder::append(vorlen, WaveBuilder::wander(WANDER_SPEED, -WANDER_EXTENT, WANDER_EXTENT, WANDER_EXTENT,
                                                        -WANDER_EXTENT, WANDER_TANGENT));
    }
}

void WaveGyroscopeMalfunction::rpc_local_showTitle() { RpcWaveGyroscopeMalfunctionShowTitle::send(this); }
void WaveGyroscopeMalfunction::rpc_local_createWave() { RpcWaveGyroscopeMalfunctionCreateWave::send(this); }
