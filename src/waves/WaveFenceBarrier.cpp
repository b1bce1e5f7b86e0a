/*
 * Puts one barrier low in the field and ties every enemy of five growing batches to it with a
 * flashing fence. The batches are groups inside a limited group built with a limit of one. Each
 * member sits in its own holder group, enters above the top at a random x and wanders in a band
 * near the top. batchEnemy picks the member's kind from its place in the batch and reports the
 * fence inset that goes with that kind. Fence phases step with the place, so a batch's fences
 * light in turn.
 */
#include "waves/WaveFenceBarrier.h"
#include "enemies/Barrier6.h"
#include "enemies/Chick.h"
#include "enemies/EggShellCoin.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveFenceBarrier::classRecord =
    registeredClassById<WaveFenceBarrier, Wave, gameclassid::WAVEFENCEBARRIER>("WaveFenceBarrier");
const RuntimeClassRecord* WaveFenceBarrier::getClass() const { return &classRecord; }

struct RpcWaveFenceBarrierShowTitle
    : RemoteCall<gameclassid::WAVEFENCEBARRIER_SHOWTITLE, &WaveFenceBarrier::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveFenceBarrierCreateWave
    : RemoteCall<gameclassid::WAVEFENCEBARRIER_CREATEWAVE, &WaveFenceBarrier::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float SIGN_RADIUS = 150.0f;
// The barrier starts below the field and roams just above its bottom edge.
constexpr float BARRIER_START = -1.15f;
constexpr float SPEED = 100.0f;
constexpr int REPEAT_AFTER_ONE = 2;
// The enemies enter above the top edge, anywhere across 0.9 of the field.
constexpr float ENTRY_HEIGHT = 1.38f;
constexpr float ENTRY_SPREAD = 0.9f;
constexpr int GROUP_HEADING = 0;
constexpr int ENEMY_HEADING = 2;
constexpr int HELD_HEADING = 1;
constexpr int LOOK_MODE = 2;
constexpr int HELD_FRAME_OFFSET = 24;
constexpr float SHELL_SCALE = 0.75f;
constexpr int NO_COIN = 0;
// Chicks, Vorlens and shells by their place in the batch, with the fence's inset for each.
constexpr int LAST_CHICK = 2;
constexpr int LAST_VORLEN = 5;
constexpr float CHICK_INSET = 25.0f;
constexpr float VORLEN_INSET = 35.0f;
constexpr float SHELL_INSET = 50.0f;
// Each fence is on for 1 s in 4, the batch's fences lighting up half a second apart.
constexpr double FENCE_ON = 1.0;
constexpr double FENCE_OFF = 3.0;
constexpr double FENCE_FIRST = 2.0;
constexpr double FENCE_STEP = 0.5;

// The enemy at that place in its batch and the inset of its fence.
Enemy* batchEnemy(WaveBuilder& build, int j, EnemyGroup* holder, float& inset)
{
    // The place decides the kind. In a batch of nine, places 0 to 2 are chicks, 3 to 5 Vorlens
    // whose frame equals the place, and 6 to 8 shells. A batch of three holds only chicks.
    if (j <= LAST_CHICK) {
        inset = CHICK_INSET;
        return build.enemy<Chick>(holder);
    }
    if (j <= LAST_VORLEN) {
        inset = VORLEN_INSET;
        return build.vorlen(j, LOOK_MODE, holder);
    }
    inset = SHELL_INSET;
    auto* shell = build.eggShell<EggShellCoin>(SHELL_SCALE, NO_COIN, holder);
    auto* inside = build.held<Vorlen>();
    // The held Vorlen's frame is its place plus 24, so 30 to 32.
    inside->rpc_local_setSkinStyle(0, j + HELD_FRAME_OFFSET);
    inside->rpc_local_setLookMode(LOOK_MODE);
    // The held Vorlen gets its own modes and wander here. The caller sets the modes of the shell
    // itself.
    WaveBuilder::setModes(inside, HELD_HEADING, REPEAT_AFTER_ONE);
    WaveBuilder::append(inside, WaveBuilder::wander(SPEED, -0.8f, 0.8f, 0.8f, -0.5f));
    shell->rpc_local_setContents(inside);
    return shell;
}

}

WaveFenceBarrier::WaveFenceBarrier()
{
    titleText = textid::WAVEFENCEBARRIER;
    bCleanSweep = true;
}

void WaveFenceBarrier::local_showTitle()
{
    Wave::local_showTitle();
    showLowDangerZone(SIGN_RADIUS);
}

void WaveFenceBarrier::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hw = 0.5f * build.width();
    float hh = 0.5f * build.height();
    EnemyGroupLimited* batches = build.limitedGroup(1);

    // Built with no group, the barrier stands outside the batches.
    auto* barrier = build.enemy<Barrier6>(nullptr, static_cast<QelBase*>(nullptr), 1.0f, 1.0f, 0.0f, 0.0f);
    barrier->getMotionSequencer()->rpc_local_setRepeat(REPEAT_AFTER_ONE);
    barrier->rpc_local_setNonEssential();
    WaveBuilder::placeAt(barrier, Vector3{0.0f, BARRIER_START * hh, 0.0f}, 0.0f);
    // The barrier wanders in a box from -0.5 to 0.5 across and from -0.7 down to -0.8.
    WaveBuilder::append(barrier, WaveBuilder::wander(SPEED, -0.5f, -0.7f, 0.5f, -0.8f));

    NetRandom& random = theRole()->random;
    for (int b = 0; b < BATCHES; ++b) {
        auto* batch = build.enemy<EnemyGroup>(batches);
        // There are 2b + 1 members, so the five batches hold 1, 3, 5, 7 and 9.
        for (int j = 0; j < 2 * b + 1; ++j) {
            auto* holder = build.enemy<EnemyGroup>(batch);
            holder->getMotionSequencer()->rpc_local_setHeadingMode(GROUP_HEADING);
            // batchEnemy sets the inset on every path, so this starting value is never used.
            float inset = 0.0f;
            Enemy* enemy = batchEnemy(build, j, holder, inset);
            WaveBuilder::setModes(enemy, ENEMY_HEADING, REPEAT_AFTER_ONE);
            // The entry x is drawn from [-0.9, 0.9) half widths.
            float x = hw * (random.getF(2.0f * ENTRY_SPREAD) - ENTRY_SPREAD);
            WaveBuilder::placeAt(enemy, Vector3{x, ENTRY_HEIGHT * hh, 0.0f}, 0.0f);
            WaveBuilder::append(enemy, WaveBuilder::wander(SPEED, -0.8f, 0.9f, 0.8f, 0.5f));
            // The phase is 2 + 0.5 * place, so place 0 lights at 2 s and place 8 at 6 s. Each
            // fence is then on for 1 s and off for 3 s, and the fence belongs to the batch group.
            build.fence(enemy, barrier, inset, FENCE_ON, FENCE_OFF, FENCE_FIRST + FENCE_STEP * j, 1.0f, batch);
        }
    }
}

void WaveFenceBarrier::rpc_local_showTitle() { RpcWaveFenceBarrierShowTitle::send(this); }
void WaveFenceBarrier::rpc_local_createWave() { RpcWaveFenceBarrierCreateWave::send(this); }
