#include "waves/WaveDescendingBarriers.h"
#include "enemies/Barrier1.h"
#include "enemies/Barrier2.h"
#include "enemies/Barrier3.h"
#include "enemies/EggShellCoin.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include "waves/WaveEggshellIntroduction.h"
#include <cmath>
#include <cstdlib>
#include <numbers>

const RuntimeClassRecord WaveDescendingBarriers::classRecord =
    registeredClassById<WaveDescendingBarriers, Wave, gameclassid::WAVEDESCENDINGBARRIERS>("WaveDescendingBarriers");
const RuntimeClassRecord* WaveDescendingBarriers::getClass() const { return &classRecord; }

struct RpcWaveDescendingBarriersCreateWave
    : RemoteCall<gameclassid::WAVEDESCENDINGBARRIERS_CREATEWAVE, &WaveDescendingBarriers::local_createWave,
                 RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// A row starts above the top edge and slides to as far below the bottom.
constexpr float ROW_START = 1.15f;
constexpr float ROW_END = -1.265f;
// The row keeps a stored heading of 0 all the way down; upright, its frame
// stays level (a group in heading mode 5 would turn its frame a quarter turn
// and stand the row on end).
constexpr int ROW_HEADING = 0;
constexpr int SLIDE_BLEND = 1;
constexpr float SLIDE_BLEND_RATE = 0.1f;
// The row spans the field less this margin at either side and waves up and
// down by this much.
constexpr float SIDE_MARGIN = 50.0f;
constexpr float WAVE_HEIGHT = 25.0f;
constexpr float TILT = 0.25f;
// The gap is never at either end.
constexpr int GAP_CHOICES = WaveDescendingBarriers::SLOTS - 2;
constexpr float BARRIER_HIT_POINTS = 10.0f;
constexpr float BARRIER_ANGLE = -PI * 0.5f;
constexpr int GUARD_HEADING = 0;
constexpr int LOOK_MODE = 2;
constexpr int FRAMES = 48;
constexpr float SHELL_SCALE = 0.75f;
constexpr int NO_COIN = 0;
constexpr int CONTENT_HEADING = 1;

template <class T> Enemy* block(WaveBuilder& build, EnemyGroup* row)
{
    return build.enemy<T>(row, static_cast<QelBase*>(nullptr), BARRIER_HIT_POINTS, 1.0f, 0.0f, BARRIER_ANGLE);
}
// By kind, 1 to 3.
constexpr Enemy* (*BLOCKS[])(WaveBuilder&, EnemyGroup*) = {&block<Barrier1>, &block<Barrier2>, &block<Barrier3>};

// Variant 0: the Vorlen itself; variant 1: a shell it hatches from.
Enemy* guard(WaveBuilder& build, int variant, int frame, EnemyGroup* row)
{
    if (variant != 1)
        return build.vorlen(frame, LOOK_MODE, row);
    auto* shell = build.eggShell<EggShellCoin>(SHELL_SCALE, NO_COIN, row);
    auto* vorlen = build.held<Vorlen>();
    vorlen->rpc_local_setSkinStyle(0, frame);
    vorlen->rpc_local_setLookMode(LOOK_MODE);
    WaveEggshellIntroduction::fillShell(shell, vorlen, CONTENT_HEADING);
    return shell;
}

}

WaveDescendingBarriers::WaveDescendingBarriers()
{
    titleText = textid::WAVEDESCENDINGBARRIERS;
    bCleanSweep = true;
}

int WaveDescendingBarriers::barrierKind(int distance) { return distance <= 1 ? 1 : distance == 2 ? 2 : 3; }

void WaveDescendingBarriers::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hw = 0.5f * build.width();
    float hh = 0.5f * build.height();
    float left = SIDE_MARGIN - hw;
    float span = (hw - SIDE_MARGIN) - left;
    NetRandom& random = theRole()->random;
    EnemyGroupTimed* release = build.timedGroup(0.0, ROW_INTERVAL);
    for (int r = 0; r < ROWS; ++r) {
        auto* row = build.enemy<EnemyGroup>(release);
        WaveBuilder::placeAt(row, Vector3{0.0f, ROW_START * hh, 0.0f}, 0.0f, ROW_HEADING);
        WaveBuilder::append(row, WaveBuilder::fixed(Vector3{0.0f, ROW_END * hh, 0.0f}, 0.0f, nullptr, SLIDE_BLEND,
                                                    SLIDE_BLEND_RATE, SLIDE_SECONDS));
        WaveBuilder::append(row, WaveBuilder::remove());
        int gap = 1 + random.getI(GAP_CHOICES);
        float phase = random.getF(2.0f * PI);
        for (int i = 0; i < SLOTS; ++i) {
            float u = static_cast<float>(i) / (SLOTS - 1);
            float along = 2.0f * PI * u + phase;
            Vector3 at{left + u * span, WAVE_HEIGHT * std::cos(along), 0.0f};
            if (i == gap) {
                Enemy* held = guard(build, variant, static_cast<int>(FRAMES * u), row);
                WaveBuilder::placeAt(held, at, 0.0f, GUARD_HEADING, row);
            } else {
                Enemy* barrier = BLOCKS[barrierKind(std::abs(gap - i)) - 1](build, row);
                WaveBuilder::placeAt(barrier, at, -TILT * std::sin(along), -1, row);
            }
        }
    }
}

void WaveDescendingBarriers::rpc_local_createWave() { RpcWaveDescendingBarriersCreateWave::send(this); }
