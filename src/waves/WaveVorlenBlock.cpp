/*
 * Builds a block of Vorlens. A leader anchor loops for ever on a closed curve, eight column
 * anchors are placed relative to it, and each column receives four Vorlens that fly in along a
 * curve ending at their row. The Vorlens join no group; only their entry curve is parented to the
 * column. local_showTitle runs the base title and then sets zoom.
 */
#include "waves/WaveVorlenBlock.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveVorlenBlock::classRecord =
    registeredClassById<WaveVorlenBlock, Wave, gameclassid::WAVEVORLENBLOCK>("WaveVorlenBlock");
const RuntimeClassRecord* WaveVorlenBlock::getClass() const { return &classRecord; }

struct RpcWaveVorlenBlockShowTitle
    : RemoteCall<gameclassid::WAVEVORLENBLOCK_SHOWTITLE, &WaveVorlenBlock::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveVorlenBlockCreateWave
    : RemoteCall<gameclassid::WAVEVORLENBLOCK_CREATEWAVE, &WaveVorlenBlock::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// The leader's closed loop through two points 200 apart, a lap in 8 s.
constexpr float LEADER_SPEED = 0.125f;
constexpr float LEADER_HALF_WIDTH = 100.0f;
constexpr float LEADER_TANGENT = 100.0f;
constexpr float COLUMN_SPAN = 500.0f;
constexpr float TOP_ROW = 220.0f;
constexpr float ROW_SPAN = 200.0f;
constexpr float ENTRY_HEIGHT = 0.575f;
constexpr float ENTRY_SPEED = 0.25f;
constexpr float ENTRY_TANGENT = 300.0f;
constexpr int LEADER_HEADING = 4;
constexpr int COLUMN_HEADING = 5;
constexpr int VORLEN_HEADING = 1;
constexpr int LOOP_ALL = 1;
constexpr int LOOK_MODE = 2;

}

void WaveVorlenBlock::local_showTitle()
{
    Wave::local_showTitle();
    // Set after the base call, so this value replaces whatever zoom the base leaves.
    zoom = 1.0f;
}

void WaveVorlenBlock::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    FormationAnchor* leader = build.anchor();
    MotionSequencer* lead = leader->getMotionSequencer();
    // The leader's modes are set directly on its sequencer before the loop is appended.
    lead->rpc_local_setHeadingMode(LEADER_HEADING);
    lead->rpc_local_setRepeat(LOOP_ALL);
    // Points at x 100 and -100 with equal downward tangents, closed into a loop.
    MotionBezier* loop = WaveBuilder::bezier(Vector3{LEADER_HALF_WIDTH, 0.0f, 0.0f}, Vector3{0.0f, -LEADER_TANGENT, 0.0f},
                                              Vector3{-LEADER_HALF_WIDTH, 0.0f, 0.0f},
                                              Vector3{0.0f, -LEADER_TANGENT, 0.0f}, LEADER_SPEED);
    loop->rpc_local_closePath();
    lead->rpc_local_append(loop);

    for (int i = 0; i < COLUMNS; ++i) {
        // Columns step 500/7, about 71.4 units: i 0 is at -250 and i 7 at 250.
        float x = static_cast<float>(i) / (COLUMNS - 1) * COLUMN_SPAN - COLUMN_SPAN * 0.5f;
        FormationAnchor* column = build.anchor();
        WaveBuilder::placeAt(column, Vector3{x, 0.0f, 0.0f}, 0.0f, COLUMN_HEADING, leader);
        for (int j = 0; j < ROWS; ++j) {
            // Rows step 200/3: j 0 to 3 give y 220, 153.3, 86.7 and 20.
            float y = TOP_ROW - static_cast<float>(j) / (ROWS - 1) * ROW_SPAN;
            // The first argument j + 8i runs 0 to 3, then 8 to 11, and so on up to 59.
            Vorlen* vorlen = build.vorlen(j + COLUMNS * i, LOOK_MODE, nullptr);
            vorlen->getMotionSequencer()->rpc_local_setHeadingMode(VORLEN_HEADING);
            // The entry starts at twice the column's x and 0.575 screen heights above its row. It
            // ends at (0, y), with the column as its parent.
            MotionBezier* entry = WaveBuilder::bezier(Vector3{2.0f * x, ENTRY_HEIGHT * build.height() + y, 0.0f},
                                                       Vector3{0.0f, -ENTRY_TANGENT, 0.0f}, Vector3{0.0f, y, 0.0f},
                                                       Vector3{0.0f, ENTRY_TANGENT, 0.0f}, ENTRY_SPEED);
            entry->rpc_local_setParent(column);
            WaveBuilder::append(vorlen, entry);
        }
    }
}

// Both rpc_ wrappers send through RemoteCall, which runs the matching local_ method.
void WaveVorlenBlock::rpc_local_showTitle() { RpcWaveVorlenBlockShowTitle::send(this); }
void WaveVorlenBlock::rpc_local_createWave() { RpcWaveVorlenBlockCreateWave::send(this); }
