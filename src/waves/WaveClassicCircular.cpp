/*
 * Builds a block of enemies that a timed group releases one every 0.1 s. Each one flies around the
 * field's edge on a multi-point Bezier, then holds its place in the block relative to a swaying
 * leader anchor. Inner cells get Vorlens and border cells get chicks. local_showTitle runs the
 * base title and then adds a zone sign below the centre, scaled by the logical screen height and
 * zoom. The rpc_ methods only send the matching remote calls.
 */
#include "waves/WaveClassicCircular.h"
#include "enemies/Chick.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "render/QelGraphics.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord WaveClassicCircular::classRecord =
    registeredClassById<WaveClassicCircular, Wave, gameclassid::WAVECLASSICCIRCULAR>("WaveClassicCircular");
const RuntimeClassRecord* WaveClassicCircular::getClass() const { return &classRecord; }

struct RpcWaveClassicCircularShowTitle
    : RemoteCall<gameclassid::WAVECLASSICCIRCULAR_SHOWTITLE, &WaveClassicCircular::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveClassicCircularCreateWave
    : RemoteCall<gameclassid::WAVECLASSICCIRCULAR_CREATEWAVE, &WaveClassicCircular::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float HALF_PI = std::numbers::pi_v<float> * 0.5f;
constexpr double RELEASE_INTERVAL = 0.1;
// The block's places: 500 across, rows from -80 up to 220, a little behind.
constexpr float BLOCK_WIDTH = 500.0f;
constexpr float BLOCK_BOTTOM = -80.0f;
constexpr float BLOCK_HEIGHT = 300.0f;
constexpr float BLOCK_DEPTH = -5.0f;
constexpr float ENTRY_HEIGHT = 0.575f;
constexpr float ENTRY_SPEED = 0.2f;
constexpr float ENTRY_SECONDS = 3.0f;
constexpr int HOLD_BLEND = 6;
constexpr float HOLD_BLEND_RATE = 0.5f;
constexpr int LOOK_MODE = 2;
constexpr float SIGN_HEIGHT = -0.25f;
constexpr float SIGN_RADIUS = 100.0f;

// Scales the from-to vector to the requested length. Coincident points return a zero vector
// instead of dividing by zero. From (0, 0) to (3, 4) with length 100 gives (60, 80).
Vector3 lengthTowards(Vector3 from, Vector3 to, float length)
{
    Vector3 d = to - from;
    float n = std::sqrt(d.dot3(d));
    return n > 0.0f ? Vector3{d.x * length / n, d.y * length / n, d.z * length / n} : Vector3{};
}

// Down the right, across the bottom, up the left, then to its place.
MotionBezier* circleTheField(float w, float h, float u, Vector3 place)
{
    // u shifts each row onto its own lane. u = 0 starts at -0.45w and turns down at 0.4w. u = 1
    // starts at +0.45w and turns at 0.45w.
    Vector3 p1{-0.45f * w + 0.9f * w * u, ENTRY_HEIGHT * h, 0.0f};
    Vector3 p2{0.4f * w + 0.05f * w * u, 0.0f, 0.0f};
    // The first tangent is 100 long and points straight from the start to the turning point.
    MotionBezier* path = WaveBuilder::bezier(p1, lengthTowards(p1, p2, 100.0f), p2, Vector3{0.0f, -100.0f, 0.0f},
                                             ENTRY_SPEED, ENTRY_SECONDS);
    // Higher u pushes the bottom pass lower, to -0.5h at u = 1, and the climb further left, to
    // -0.45w.
    path->rpc_local_addPoint(Vector3{0.0f, -0.45f * h - 0.05f * h * u, 0.0f}, Vector3{-300.0f, 0.0f, 0.0f});
    path->rpc_local_addPoint(Vector3{-0.4f * w - 0.05f * w * u, 0.0f, 0.0f}, Vector3{0.0f, 200.0f, 0.0f});
    // The path ends at the block place, arriving with an upward tangent of 50.
    path->rpc_local_addPoint(place, Vector3{0.0f, 50.0f, 0.0f});
    return path;
}

}

WaveClassicCircular::WaveClassicCircular() { titleText = textid::WAVECLASSICCIRCULAR; }

void WaveClassicCircular::local_showTitle()
{
    Wave::local_showTitle();
    // The sign's y is -0.25 × logical height × zoom. A height of 600 at zoom 1 puts it at -150.
    float screenHeight = static_cast<float>(qel->pQelGraphics->logicalHeight);
    rpc_client_createZoneSign(0.0f, SIGN_HEIGHT * screenHeight * zoom, 0.0f, SIGN_RADIUS, true);
}

void WaveClassicCircular::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    FormationAnchor* leader = build.swayingLeader();
    EnemyGroupTimed* release = build.timedGroup(0.0, RELEASE_INTERVAL);
    for (int i = 0; i < COLUMNS; ++i)
        for (int h = 0; h < ROWS; ++h) {
            // Column 0 is at +250 and the last column at -250, so i runs right to left. Row 0 is
            // at -80 and the top row at 220, all at depth -5.
            Vector3 place{BLOCK_WIDTH * 0.5f - static_cast<float>(i) / (COLUMNS - 1) * BLOCK_WIDTH,
                          static_cast<float>(h) / (ROWS - 1) * BLOCK_HEIGHT + BLOCK_BOTTOM, BLOCK_DEPTH};
            // Only cells off the outer ring count as inside, so the first and last row and column
            // all get chicks.
            bool bInside = h >= 1 && h <= ROWS - 2 && i >= 1 && i <= COLUMNS - 2;
            // The Vorlen frame is ROWS * i + h, which is different for each inside cell.
            Enemy* enemy = bInside ? static_cast<Enemy*>(build.vorlen(ROWS * i + h, LOOK_MODE, release))
                                   : build.enemy<Chick>(release);
            // u = h / 3, so row 0 gives 0 and row 3 gives 1.
            float u = static_cast<float>(h) / 3.0f;
            WaveBuilder::append(enemy, circleTheField(build.width(), build.height(), u, place));
            // After the tour the enemy holds its place at angle π/2 relative to the leader,
            // blending in at rate 0.5.
            WaveBuilder::append(enemy, WaveBuilder::fixed(place, HALF_PI, leader, HOLD_BLEND, HOLD_BLEND_RATE));
        }
}

void WaveClassicCircular::rpc_local_showTitle() { RpcWaveClassicCircularShowTitle::send(this); }
void WaveClassicCircular::rpc_local_createWave() { RpcWaveClassicCircularCreateWave::send(this); }
