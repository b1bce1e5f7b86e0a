/*
 * Launches 128 chicks from just outside the field, one every 0.2 s. Their spawn angle sweeps twice
 * round counter-clockwise from the top. On the server, the scroll direction turns along the same
 * sweep. local_createWave builds the timed launcher and the chicks. Every half second, tick hands
 * scrollAngleAt of the elapsed time to the controller. rpc_local_createWave sends the create call
 * as a local remote call.
 */
#include "waves/WaveOnslaught360.h"
#include "app/Global.h"
#include "enemies/Chick.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord WaveOnslaught360::classRecord =
    registeredClassById<WaveOnslaught360, Wave, gameclassid::WAVEONSLAUGHT360>("WaveOnslaught360");
const RuntimeClassRecord* WaveOnslaught360::getClass() const { return &classRecord; }

struct RpcWaveOnslaught360CreateWave
    : RemoteCall<gameclassid::WAVEONSLAUGHT360_CREATEWAVE, &WaveOnslaught360::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Radians per second: two laps (4 pi) in TURN_SECONDS, the same 25.6 s that the launcher needs for
// 128 chicks at 0.2 s each.
constexpr double TURN_RATE = 4.0 * std::numbers::pi / WaveOnslaught360::TURN_SECONDS;
// Each scroll update turns the field over 2 s; the controller takes the rate.
constexpr float SCROLL_TURN_SECONDS = 2.0f;
constexpr double RELEASE_INTERVAL = 0.2;
// The chicks appear just outside the field, 50 units beyond its edges.
constexpr float SPAWN_MARGIN = 50.0f;
// Angles jittered by up to pi/16 either way.
constexpr float JITTER = PI / 8.0f;
constexpr float CHICK_SPEED = 100.0f;
constexpr int HEADING_MODE = 1;
constexpr int REPEAT = 2;

// Each call takes one draw from the role's NetRandom, so every chick uses two draws, in a fixed
// order.
float jitter(NetRandom& random) { return random.getF(JITTER) - JITTER * 0.5f; }

}

WaveOnslaught360::WaveOnslaught360()
{
    titleText = textid::WAVEONSLAUGHT360A;
    subtitleText = textid::WAVEONSLAUGHT360B;
    bCleanSweep = true;
}

float WaveOnslaught360::scrollAngleAt(double seconds)
{
    // Starts at pi/2, straight up, and tracks chick i's spawn angle at time i x 0.2 s; at 12.8 s
    // it reads 2.5 pi, the top again.
    return static_cast<float>(seconds * TURN_RATE + std::numbers::pi / 2.0);
}

void WaveOnslaught360::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    NetRole* role = theRole();
    if (!role || !role->isServer())
        return;
    elapsed += dt;
    scrollTimer += dt;
    if (scrollTimer < scrollInterval)
        return;
    // The timer is set to zero, not reduced by the interval, so any overshoot past 0.5 s is
    // dropped.
    scrollTimer = 0.0;
    if (GameController* gc = GameController::current())
        gc->rpc_local_setScrollAngle(scrollAngleAt(elapsed), 1.0f / SCROLL_TURN_SECONDS);
}

void WaveOnslaught360::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    say(textid::BUBBLEONSLAUGHT360);
    WaveBuilder build(*gc);
    EnemyGroupTimed* launcher = build.timedGroup(0.0, RELEASE_INTERVAL);
    FloatRect field = gc->getPlayfieldRect();
    float m = SPAWN_MARGIN * zoom;
    NetRandom& random = theRole()->random;
    for (int i = 0; i < CHICKS; ++i) {
        // i/128 x 4 pi spreads two laps over the 128 chicks, and the added pi/2 puts chick 0 at
        // the top; chick 64 begins the second lap at 2.5 pi.
        float a = static_cast<float>(i) / CHICKS * 4.0f * PI + jitter(random) + PI * 0.5f;
        Vector3 at = rayToRectEdge(0.0f, 0.0f, 0.0f, a, field.x0 - m, field.y0 + m, field.x1 + m, field.y1 - m);
        auto* chick = build.enemy<Chick>(launcher);
        WaveBuilder::setModes(chick, HEADING_MODE, REPEAT);
        WaveBuilder::placeAt(chick, at, a);
        // a + pi points back through the middle, jittered once more, so each chick flies straight
        // across the field.
        float b = a + PI + jitter(random);
        WaveBuilder::append(chick, WaveBuilder::velocity(Vector3{CHICK_SPEED * std::cos(b), CHICK_SPEED * std::sin(b), 0.0f}, true));
    }
}

void WaveOnslaught360::rpc_local_createWave() { RpcWaveOnslaught360CreateWave::send(this); }
