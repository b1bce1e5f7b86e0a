/*
 * One leader anchor loops a closed Bezier forever. Eight column anchors are placed on it, and each
 * waits its own turn before repeatedly swooping to the bottom edge and back. Every column has four
 * cells. A cell is a limited group of limit 1 into which a chick, a Vorlen and a gunner are added
 * in that order. Each of the three flies in along an eased Bezier whose parent is its column. The
 * constructor sets the header, title and subtitle texts.
 */
#include "waves/WaveClassicAttack.h"
#include "enemies/Chick.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveClassicAttack::classRecord =
    registeredClassById<WaveClassicAttack, Wave, gameclassid::WAVECLASSICATTACK>("WaveClassicAttack");
const RuntimeClassRecord* WaveClassicAttack::getClass() const { return &classRecord; }

struct RpcWaveClassicAttackCreateWave
    : RemoteCall<gameclassid::WAVECLASSICATTACK_CREATEWAVE, &WaveClassicAttack::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float COLUMN_SPAN = 500.0f;
constexpr float TOP_ROW = 220.0f;
constexpr float ROW_SPAN = 200.0f;
// The leader's closed loop through two points 200 apart, a lap in 8 s.
constexpr float LEADER_SPEED = 0.125f;
constexpr float LEADER_HALF_WIDTH = 100.0f;
constexpr float LEADER_TANGENT = 100.0f;
constexpr int LEADER_HEADING = 2;
constexpr int COLUMN_HEADING = 5;
constexpr int LOOP_ALL = 1;
// The placement and the first wait happen once; the swoop then loops.
constexpr int LOOP_AFTER_TWO = 3;
// Columns swoop 3 s apart in this order, and again every 29 s.
constexpr int SWOOP_ORDER[WaveClassicAttack::COLUMNS] = {5, 2, 0, 4, 7, 3, 1, 6};
constexpr float SWOOP_INTERVAL = 3.0f;
constexpr float REST_SECONDS = 24.0f;
constexpr int SWOOP_BLEND = 6;
// A cell's enemies enter from above, one at a time.
constexpr float ENTRY_HEIGHT = 0.575f;
constexpr float ENTRY_SPEED = 0.25f;
constexpr float ENTRY_TANGENT = 300.0f;
constexpr int ENTRY_EASING = 2;
constexpr int CELL_HEADING = 1;
constexpr int LOOK_MODE = 2;
constexpr int VORLEN_FRAME = 4;
constexpr int GUNNER_FRAME = 0;

FormationAnchor* buildLeader(WaveBuilder& build)
{
    FormationAnchor* leader = build.anchor();
    MotionSequencer* lead = leader->getMotionSequencer();
    lead->rpc_local_setHeadingMode(LEADER_HEADING);
    lead->rpc_local_setRepeat(LOOP_ALL);
    // The loop runs from (100, 0) heading up to (-100, 0) heading down. Closing the path joins the
    // end back to the start before it is appended.
    MotionBezier* loop = WaveBuilder::bezier(Vector3{LEADER_HALF_WIDTH, 0.0f, 0.0f}, Vector3{0.0f, LEADER_TANGENT, 0.0f},
                                             Vector3{-LEADER_HALF_WIDTH, 0.0f, 0.0f},
                                             Vector3{0.0f, -LEADER_TANGENT, 0.0f}, LEADER_SPEED);
    loop->rpc_local_closePath();
    lead->rpc_local_append(loop);
    return leader;
}

FormationAnchor* buildColumn(WaveBuilder& build, FormationAnchor* leader, int i, float x)
{
    FormationAnchor* column = build.anchor();
    // The repeat must be set before the steps are appended.
    column->getMotionSequencer()->rpc_local_setRepeat(LOOP_AFTER_TWO);
    // The column is placed at its x with the leader as parent, so it moves along with the leader's
    // loop.
    WaveBuilder::placeAt(column, Vector3{x, 0.0f, 0.0f}, 0.0f, COLUMN_HEADING, leader);
    Vector3 home{x, 0.0f, 0.0f};
    // The first wait is (order + 1) * 3 s. Column 2, whose order is 0, waits 3 s, and column 6,
    // whose order is 7, waits 24 s.
    WaveBuilder::append(column, WaveBuilder::wait(static_cast<float>(SWOOP_ORDER[i] + 1) * SWOOP_INTERVAL, leader));
    // One swoop is four steps. The column blends home relative to the leader over 1 s, then drops
    // to -0.5h with no parent over 2 s. It returns home over 2 s and rests 24 s, which makes the
    // 29 s cycle.
    WaveBuilder::append(column, WaveBuilder::fixed(home, 0.0f, leader, SWOOP_BLEND, 1.0f, 1.0f));
    WaveBuilder::append(column,
                        WaveBuilder::fixed(Vector3{x, -0.5f * build.height(), 0.0f}, 0.0f, nullptr, SWOOP_BLEND, 0.5f, 2.0f));
    WaveBuilder::append(column, WaveBuilder::fixed(home, 0.0f, leader, SWOOP_BLEND, 0.5f, 2.0f));
    WaveBuilder::append(column, WaveBuilder::wait(REST_SECONDS, leader));
    return column;
}

void flyIn(WaveBuilder& build, Enemy* enemy, FormationAnchor* column, float x, float y)
{
    enemy->getMotionSequencer()->rpc_local_setHeadingMode(CELL_HEADING);
    // The entry starts at twice the column's x, 0.575h above the cell's row. It ends at x 0 and
    // the row's y, and setParent makes the column its parent.
    MotionBezier* entry = WaveBuilder::bezier(Vector3{2.0f * x, ENTRY_HEIGHT * build.height() + y, 0.0f},
                                              Vector3{0.0f, -ENTRY_TANGENT, 0.0f}, Vector3{0.0f, y, 0.0f},
                                              Vector3{x, ENTRY_TANGENT, 0.0f}, ENTRY_SPEED);
    entry->rpc_local_setEasing(ENTRY_EASING);
    entry->rpc_local_setParent(column);
    WaveBuilder::append(enemy, entry);
}

}

WaveClassicAttack::WaveClassicAttack()
{
    headerText = textid::WAVECLASSICATTACK1;
    titleText = textid::WAVECLASSICATTACK2;
    subtitleText = textid::WAVECLASSICATTACK3;
}

void WaveClassicAttack::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    FormationAnchor* leader = buildLeader(build);
    for (int i = 0; i < COLUMNS; ++i) {
        // Column x runs from -250 to +250, about 71.4 apart.
        float x = static_cast<float>(i) / (COLUMNS - 1) * COLUMN_SPAN - COLUMN_SPAN * 0.5f;
        FormationAnchor* column = buildColumn(build, leader, i, x);
        for (int j = 0; j < ROWS; ++j) {
            // Row y runs from 220 down to 20, about 66.7 apart.
            float y = TOP_ROW - static_cast<float>(j) / (ROWS - 1) * ROW_SPAN;
            // Each cell gets its own group, so the limit of 1 applies within that cell's three
            // enemies only.
            EnemyGroupLimited* cell = build.limitedGroup(1);
            Enemy* queue[] = {build.enemy<Chick>(cell), build.vorlen(VORLEN_FRAME, LOOK_MODE, cell),
                              build.gunner(GUNNER_FRAME, LOOK_MODE, cell)};
            for (Enemy* enemy : queue)
                flyIn(build, enemy, column, x, y);
        }
    }
}

void WaveClassicAttack::rpc_local_createWave() { RpcWaveClassicAttackCreateWave::send(this); }
