/*
 * Crosses ten droid convoys over the field, alternating direction. For each convoy createWave
 * draws a step position, two heights and a member count, builds the Bezier point list and passes
 * DroidConvoy::make a factory for crossing segments. The variant chooses the path (straight or
 * stepped), the tangent size, the kill threshold (1 or 2) and the tail kind. local_finish reads
 * the variant before calling the base finish and speaks only in variant 0.
 */
#include "waves/WaveDroidHorizontal.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "text/TextIds.h"
#include "waves/DroidConvoy.h"
#include "waves/WaveBuilder.h"
#include <cmath>
#include <vector>

const RuntimeClassRecord WaveDroidHorizontal::classRecord =
    registeredClassById<WaveDroidHorizontal, Wave, gameclassid::WAVEDROIDHORIZONTAL>("WaveDroidHorizontal");
const RuntimeClassRecord* WaveDroidHorizontal::getClass() const { return &classRecord; }

struct RpcWaveDroidHorizontalShowTitle
    : RemoteCall<gameclassid::WAVEDROIDHORIZONTAL_SHOWTITLE, &WaveDroidHorizontal::local_showTitle,
                 RPC::RPC_LOCAL> {};
struct RpcWaveDroidHorizontalCreateWave
    : RemoteCall<gameclassid::WAVEDROIDHORIZONTAL_CREATEWAVE, &WaveDroidHorizontal::local_createWave, RPC::RPC_LOCAL> {};
struct RpcWaveDroidHorizontalFinish
    : RemoteCall<gameclassid::WAVEDROIDHORIZONTAL_FINISH, &WaveDroidHorizontal::local_finish, RPC::RPC_LOCAL> {};

namespace {

// The convoys start and end a tenth of a half width beyond the edges.
constexpr float OUTSIDE = 1.1f;
// The step lies within 0.8 half widths of the middle; the heights span from
// half a half height below the middle to 0.9 above, 0.2 apart at least.
constexpr float STEP_SPREAD = 0.8f;
constexpr float HEIGHT_RANGE = 1.4f;
constexpr float HEIGHT_BASE = 0.5f;
constexpr float MIN_STEP = 0.2f;
// Tangents are horizontal and flipped by the crossing direction: 200 units on straight runs, 100
// on stepped ones.
constexpr float STRAIGHT_TANGENT = 200.0f;
constexpr float STEP_TANGENT = 100.0f;

// Each call builds a new mixed-style Bezier at SPEED and gives every point the same horizontal
// tangent.
MotionSegment* crossing(const std::vector<Vector3>& points, float tangent)
{
    MotionBezier* flight = WaveBuilder::bezier(WaveDroidHorizontal::SPEED, false);
    flight->rpc_local_setPathStyle(BezierPath::STYLE_MIXED);
    for (const Vector3& point : points)
        flight->rpc_local_addPoint(point, Vector3{tangent, 0.0f, 0.0f});
    return flight;
}

}

WaveDroidHorizontal::WaveDroidHorizontal()
{
    titleText = textid::WAVEDROIDHORIZONTAL;
    bCleanSweep = true;
}

void WaveDroidHorizontal::local_showTitle()
{
    Wave::local_showTitle();
    say(isStepped() ? textid::BUBBLEGALAXY6 : textid::BUBBLEGALAXY1);
}

void WaveDroidHorizontal::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hw = 0.5f * build.width();
    float hh = 0.5f * build.height();
    bool bStepped = isStepped();
    NetRandom& random = theRole()->random;
    EnemyGroupTimed* release = build.timedGroup(0.0, CONVOY_INTERVAL);
    for (int i = 0; i < CONVOYS; ++i) {
        // Odd convoys get d = 1 and fly from -1.1 to 1.1 half widths, left to right; even convoys
        // get d = -1 and fly right to left.
        float d = i % 2 == 1 ? 1.0f : -1.0f;
        float xm = random.getF(2.0f * STEP_SPREAD * hw) - STEP_SPREAD * hw;
        // Spans -0.5 to 0.9 half heights: with hh = 300, y1 lies from -150 to 270.
        float y1 = random.getF(HEIGHT_RANGE * hh) - HEIGHT_BASE * hh;
        float y2 = WaveBuilder::drawApart(random, -HEIGHT_BASE * hh, HEIGHT_RANGE * hh, y1, MIN_STEP * hh);
        // getI(7) added to 3 gives 3 to 9 members.
        int members = MIN_MEMBERS + static_cast<int>(random.getI(MAX_MEMBERS - MIN_MEMBERS + 1));

        std::vector<Vector3> points{{-OUTSIDE * hw * d, y1, 0.0f}, {OUTSIDE * hw * d, y1, 0.0f}};
        // The stepped path runs at y1 to the step column xm (mirrored by d), moves to y2 there,
        // then runs on at y2 to the far edge.
        if (bStepped)
            points = {{-OUTSIDE * hw * d, y1, 0.0f}, {xm * d, y1, 0.0f}, {xm * d, y2, 0.0f},
                      {OUTSIDE * hw * d, y2, 0.0f}};
        float tangent = (bStepped ? STEP_TANGENT : STRAIGHT_TANGENT) * d;
        DroidConvoy::Shape shape{members, SPACING, DroidConvoy::HEAD, bStepped ? DroidConvoy::HEAD : DroidConvoy::FOOD};
        // The factory captures this iteration's points and tangent by reference, so it is only
        // valid during this call to make. Stepped convoys take two kills; straight ones take one.
        DroidConvoy::make(build, release, bStepped ? 2 : 1, shape, [&] { return crossing(points, tangent); });
    }
}

void WaveDroidHorizontal::local_finish()
{
    // Read before the layers are cleared: nothing here is used after that.
    bool bSpeaks = !isStepped();
    // bSpeaks was read first, so the variant is taken before the base finish runs.
    Wave::local_finish();
    if (bSpeaks)
        say(textid::BUBBLECANDY);
}

// Each wrapper sends its remote call, which then runs the matching local_ method.
void WaveDroidHorizontal::rpc_local_showTitle() { RpcWaveDroidHorizontalShowTitle::send(this); }
void WaveDroidHorizontal::rpc_local_createWave() { RpcWaveDroidHorizontalCreateWave::send(this); }
void WaveDroidHorizontal::rpc_local_finish() { RpcWaveDroidHorizontalFinish::send(this); }
