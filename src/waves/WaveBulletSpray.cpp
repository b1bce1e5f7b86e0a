/*
 * Runs a wave in which Vorlens enter from the play-field edge along angles taken from a swinging
 * spray curve, then fly back across the field. A timed group releases them one at a time.
 * Meanwhile the server turns the scroll direction along the same curve as the wave runs.
 * sprayAngle is the shared curve: local_createWave samples it once per Vorlen, and tick samples it
 * again from elapsed time on each spray interval.
 */
#include "waves/WaveBulletSpray.h"
#include "app/Global.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionVelocity.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord WaveBulletSpray::classRecord =
    registeredClassById<WaveBulletSpray, Wave, gameclassid::WAVEBULLETSPRAY>("WaveBulletSpray");
const RuntimeClassRecord* WaveBulletSpray::getClass() const { return &classRecord; }

struct RpcWaveBulletSprayCreateWave
    : RemoteCall<gameclassid::WAVEBULLETSPRAY_CREATEWAVE, &WaveBulletSpray::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float JITTER = PI / 8.0f;
constexpr float SPEED = 100.0f;
constexpr int LAST_FRAME = 48;
constexpr int LOOK_MODE = 2;
constexpr int HEADING_MODE = 1;
constexpr int ENTRY_ONCE = 2;
// Each scroll update turns the field over 2 s; the controller takes the rate.
constexpr float SCROLL_TURN_SECONDS = 2.0f;

// Gives a uniform offset in [-π/16, π/16): a draw of 0 gives -π/16, and a draw just under π/8
// gives just under π/16.
float jitter() { return theRole()->random.getF(JITTER) - 0.5f * JITTER; }

}

WaveBulletSpray::WaveBulletSpray() { titleText = textid::WAVEBULLETSPRAY; }

// Swings about π/2 through two full cosine cycles as the fraction runs from 0 to 1, with an
// amplitude growing from π/8 to π/2. Fraction 0 gives 5π/8, 0.25 gives 9π/32, 0.5 gives 13π/16 and
// 1 gives π.
float WaveBulletSpray::sprayAngle(double fraction)
{
    auto t = static_cast<float>(fraction);
    return (t * 3.0f * PI / 8.0f + PI / 8.0f) * std::cos(t * 4.0f * PI) + 0.5f * PI;
}

// The base tick runs on every machine, but only the server counts spray time and sends the scroll
// angle. The timer is reset to 0 rather than reduced, so any time past the interval is dropped at
// each step.
void WaveBulletSpray::tick(double time, double dt)
{
    Wave::tick(time, dt);
    ServerScope server;
    if (!server.isActive())
        return;
    sprayTime += dt;
    sprayTimer += dt;
    if (sprayTimer < sprayInterval)
        return;
    sprayTimer = 0.0;
    if (GameController* gc = GameController::current())
        gc->rpc_local_setScrollAngle(sprayAngle(sprayTime / SPRAY_SECONDS), 1.0f / SCROLL_TURN_SECONDS);
}

void WaveBulletSpray::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    say(textid::BUBBLEWATERINGLAWN);
    WaveBuilder build(*gc);
    FloatRect field = gc->getPlayfieldRect();
    // Every Vorlen joins this group, which has no first delay and a fixed release interval.
    EnemyGroupTimed* release = build.timedGroup(0.0, RELEASE_INTERVAL);
    for (int n = 0; n < VORLENS; ++n) {
        // t runs 0, 1/VORLENS and so on, staying below 1, so creation never samples the curve's
        // end value of π.
        float t = static_cast<float>(n) / VORLENS;
        float p = sprayAngle(t) + jitter();
        // The start is the point where a ray from the centre at angle p meets the field's
        // rectangle.
        Vector3 start = rayToRectEdge(0.0f, 0.0f, 0.0f, p, field.x0, field.y0, field.x1, field.y1);
        // Frames count down from 48 as t grows: t = 0.5 gives frame 24.
        Vorlen* vorlen = build.vorlen(static_cast<int>(LAST_FRAME - LAST_FRAME * t), LOOK_MODE, release);
        vorlen->getMotionSequencer()->rpc_local_setRepeat(ENTRY_ONCE);
        WaveBuilder::placeAt(vorlen, start, p, HEADING_MODE);
        // The heading points back the opposite way to the entry ray, plus a second jitter. Each
        // Vorlen therefore flies inward across the field, and with bRemove set it is removed once
        // it has left.
        float heading = p + PI + jitter();
        WaveBuilder::append(vorlen, WaveBuilder::velocity(Vector3{SPEED * std::cos(heading), SPEED * std::sin(heading), 0.0f}, true));
    }
}

void WaveBulletSpray::rpc_local_createWave() { RpcWaveBulletSprayCreateWave::send(this); }
