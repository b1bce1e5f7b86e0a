#include "waves/WaveDroidRows.h"
#include "enemies/DroidHead.h"
#include "enemies/DroidHeadGunner.h"
#include "enemies/FormationAnchor.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/DroidConvoy.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveDroidRows::classRecord =
    registeredClassById<WaveDroidRows, Wave, gameclassid::WAVEDROIDROWS>("WaveDroidRows");
const RuntimeClassRecord* WaveDroidRows::getClass() const { return &classRecord; }

struct RpcWaveDroidRowsShowTitle
    : RemoteCall<gameclassid::WAVEDROIDROWS_SHOWTITLE, &WaveDroidRows::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveDroidRowsCreateWave
    : RemoteCall<gameclassid::WAVEDROIDROWS_CREATEWAVE, &WaveDroidRows::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// The anchor glides down from above the field over 8 s onto a small
// figure-eight through the middle, both of its points passed heading down,
// and runs it for good, a lap every 8 s.
constexpr float ANCHOR_START = 1.15f;
constexpr int ANCHOR_HEADING = 4;
constexpr int REPEAT_AFTER_ONE = 2;
constexpr float LOOP_RATE = 0.125f;
constexpr float LOOP_HALF_WIDTH = 100.0f;
constexpr float LOOP_TANGENT = 100.0f;
constexpr int LOOP_BLEND = 3;
// The rows: straight lines at fixed heights in units (whatever the field's
// size), reaching half a half width beyond both edges, run at a tenth of
// their length a second and wrapped round.
constexpr float TOP_ROW = 220.0f;
constexpr float ROW_STEP = 200.0f / 3.0f;
constexpr float ROW_REACH = 1.5f;
constexpr float ROW_TANGENT = 100.0f;
constexpr int STRAIGHT_LINES = 1;
constexpr float ROW_RATE = 0.1f;

FormationAnchor* swayingAnchor(WaveBuilder& build, float hh)
{
    FormationAnchor* anchor = build.anchor();
    WaveBuilder::setModes(anchor, ANCHOR_HEADING, REPEAT_AFTER_ONE);
    WaveBuilder::placeAt(anchor, Vector3{0.0f, ANCHOR_START * hh, 0.0f}, 0.0f);
    MotionBezier* loop = WaveBuilder::bezier(Vector3{LOOP_HALF_WIDTH, 0.0f, 0.0f}, Vector3{0.0f, -LOOP_TANGENT, 0.0f},
                                             Vector3{-LOOP_HALF_WIDTH, 0.0f, 0.0f},
                                             Vector3{0.0f, -LOOP_TANGENT, 0.0f}, LOOP_RATE);
    loop->rpc_local_closePath();
    loop->rpc_local_setBlendIn(LOOP_BLEND, LOOP_RATE);
    WaveBuilder::append(anchor, loop);
    return anchor;
}

// Row 0 has a gunner at every even place; every other droid is plain.
Enemy* droid(WaveBuilder& build, int row, int k)
{
    if (row == 0 && k % 2 == 0)
        return build.enemy<DroidHeadGunner>();
    return build.enemy<DroidHead>();
}

}

WaveDroidRows::WaveDroidRows() { titleText = textid::WAVEDROIDROWS; }

void WaveDroidRows::local_showTitle()
{
    Wave::local_showTitle();
    say(textid::BUBBLEGALAXY5);
}

void WaveDroidRows::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hw = 0.5f * build.width();
    float hh = 0.5f * build.height();
    FormationAnchor* anchor = swayingAnchor(build, hh);
    for (int r = 0; r < ROWS; ++r) {
        float d = r % 2 == 0 ? 1.0f : -1.0f;
        float y = TOP_ROW - ROW_STEP * static_cast<float>(r);
        PathTrack* row = build.track(STRAIGHT_LINES, ROW_RATE, 0.0f);
        row->rpc_local_setLooping(true);
        row->rpc_local_addPoint(Vector3{-ROW_REACH * hw * d, y, 0.0f}, Vector3{ROW_TANGENT * d, 0.0f, 0.0f});
        row->rpc_local_addPoint(Vector3{ROW_REACH * hw * d, y, 0.0f}, Vector3{ROW_TANGENT * d, 0.0f, 0.0f});
        for (int k = 0; k < PER_ROW; ++k) {
            Enemy* made = droid(build, r, k);
            made->getMotionSequencer()->rpc_local_setHeadingMode(DroidConvoy::DROID_HEADING);
            float offset = static_cast<float>(k) / static_cast<float>(PER_ROW);
            WaveBuilder::append(made, WaveBuilder::followTrack(row, offset, anchor, 0, 0.0f));
        }
    }
}

void WaveDroidRows::rpc_local_showTitle() { RpcWaveDroidRowsShowTitle::send(this); }
void WaveDroidRows::rpc_local_createWave() { RpcWaveDroidRowsCreateWave::send(this); }
