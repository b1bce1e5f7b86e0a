/*
 * Builds campaign waves 51 and 111. For each of TRACKS rows, flatLoop makes a closed flat loop and
 * two passes of PER_PASS enemies are added to it. Pass 0 is gunners. Pass 1 is Vorlens in variant
 * 0, and Barrier5 in any other variant. Each enemy is placed above the field, spread across its
 * width, and shuttle then appends its eased half-lap moves along the loop. Pass 1's start
 * fractions are half a lap ahead of pass 0's, so the two passes sit on opposite halves of the same
 * loop.
 */
#include "waves/WaveClassicInterleaved.h"
#include "enemies/Barrier5.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <numbers>

const RuntimeClassRecord WaveClassicInterleaved::classRecord =
    registeredClassById<WaveClassicInterleaved, Wave, gameclassid::WAVECLASSICINTERLEAVED>("WaveClassicInterleaved");
const RuntimeClassRecord* WaveClassicInterleaved::getClass() const { return &classRecord; }

struct RpcWaveClassicInterleavedCreateWave
    : RemoteCall<gameclassid::WAVECLASSICINTERLEAVED_CREATEWAVE, &WaveClassicInterleaved::local_createWave,
                 RPC::RPC_LOCAL> {};

namespace {

// Used both as the entry heading and as the barriers' angle.
constexpr float HALF_PI = std::numbers::pi_v<float> * 0.5f;
// Three flat loops 500 wide and 50 high, their middles at 220, 85 and -50.
constexpr float TOP_LOOP = 220.0f;
constexpr float LOOP_SPACING = 135.0f;
constexpr float HALF_WIDTH = 250.0f;
constexpr float HALF_HEIGHT = 25.0f;
constexpr float LOOP_TANGENT = 125.0f;
constexpr float ENTRY_HEIGHT = 0.575f;
// Half a lap in 4 s, then still for 1 s; the members of a pass 0.05 of a lap apart.
constexpr float MEMBER_SPACING = 0.05f;
constexpr int SHUTTLE_EASING = 5;
constexpr float SHUTTLE_SPEED = 0.25f;
constexpr float SHUTTLE_SECONDS = 4.0f;
constexpr float PAUSE_SECONDS = 1.0f;
constexpr int FIRST_BLEND = 3;
constexpr float FIRST_BLEND_RATE = 0.25f;
constexpr int GUNNER_FRAME = 24;
// Variant 1's barriers: full hit points at 0.8 size, unbent, turned upright.
constexpr float BARRIER_HP_SCALE = 1.0f;
constexpr float BARRIER_SCALE = 0.8f;
constexpr int LOOK_MODE = 2;
constexpr int HEADING_MODE = 1;
// The placement and the first move happen once; the shuttle then loops.
constexpr int LOOP_AFTER_TWO = 3;

PathTrack* flatLoop(WaveBuilder& build, float middle)
{
    // The points run from the top right leftwards along the top edge, then back rightwards along
    // the bottom. Tangents of −125 in x on top and +125 underneath keep each edge moving in its
    // direction. For the top loop (middle 220), the edges are at y 245 and 195.
    PathTrack* loop = build.track(0, 0.0f, 0.0f);
    loop->rpc_local_addPoint(Vector3{HALF_WIDTH, middle + HALF_HEIGHT, 0.0f}, Vector3{-LOOP_TANGENT, 0.0f, 0.0f});
    loop->rpc_local_addPoint(Vector3{-HALF_WIDTH, middle + HALF_HEIGHT, 0.0f}, Vector3{-LOOP_TANGENT, 0.0f, 0.0f});
    loop->rpc_local_addPoint(Vector3{-HALF_WIDTH, middle - HALF_HEIGHT, 0.0f}, Vector3{LOOP_TANGENT, 0.0f, 0.0f});
    loop->rpc_local_addPoint(Vector3{HALF_WIDTH, middle - HALF_HEIGHT, 0.0f}, Vector3{LOOP_TANGENT, 0.0f, 0.0f});
    loop->rpc_local_close();
    return loop;
}

void shuttle(Enemy* enemy, PathTrack* loop, float q)
{
    // The first move goes from q + 0.5 to q + 1 with a blend (FIRST_BLEND at FIRST_BLEND_RATE) so
    // the enemy eases onto the track. Each later move has no blend. The moves alternate between
    // the halves [q, q + 0.5] and [q + 0.5, q + 1], with a 1 s wait before each.
    WaveBuilder::append(enemy, WaveBuilder::trackEased(loop, q + 0.5f, q + 1.0f, SHUTTLE_EASING, SHUTTLE_SPEED,
                                                       SHUTTLE_SECONDS, FIRST_BLEND, FIRST_BLEND_RATE));
    WaveBuilder::append(enemy, WaveBuilder::wait(PAUSE_SECONDS));
    // The second half-lap starts at q, which is the same loop position as q + 1 where the first
    // move ended. The enemy therefore continues round the loop rather than turning back.
    WaveBuilder::append(enemy, WaveBuilder::trackEased(loop, q, q + 0.5f, SHUTTLE_EASING, SHUTTLE_SPEED,
                                                       SHUTTLE_SECONDS));
    WaveBuilder::append(enemy, WaveBuilder::wait(PAUSE_SECONDS));
    WaveBuilder::append(enemy, WaveBuilder::trackEased(loop, q + 0.5f, q + 1.0f, SHUTTLE_EASING, SHUTTLE_SPEED,
                                                       SHUTTLE_SECONDS));
}

}

WaveClassicInterleaved::WaveClassicInterleaved()
{
    titleText = textid::WAVECLASSICINTERLEAVED;
    bCleanSweep = true;
}

void WaveClassicInterleaved::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    for (int r = 0; r < TRACKS; ++r) {
        PathTrack* loop = flatLoop(build, TOP_LOOP - static_cast<float>(r) * LOOP_SPACING);
        for (int p = 0; p < 2; ++p) {
            float v = p == 0 ? 1.0f : -1.0f;
            for (int k = 0; k < PER_PASS; ++k) {
                // c = −k, so later members get lower fractions and trail behind. It also lowers
                // the gunner frame from 24 down to 17.
                int c = -k;
                Enemy* enemy = nullptr;
                if (p == 0)
                    enemy = build.gunner(GUNNER_FRAME + c, LOOK_MODE, nullptr);
                else if (variant == 0)
                    enemy = build.vorlen(c, LOOK_MODE, nullptr);
                else
                    enemy = build.enemy<Barrier5>(nullptr, static_cast<QelBase*>(nullptr), BARRIER_HP_SCALE,
                                                  BARRIER_SCALE, 0.0f, -HALF_PI);
                MotionSequencer* flight = enemy->getMotionSequencer();
                // Enemies that cast to Vorlen get heading mode 1; every other enemy is marked
                // non-essential instead.
                if (dynamic_cast<Vorlen*>(enemy))
                    flight->rpc_local_setHeadingMode(HEADING_MODE);
                else
                    enemy->rpc_local_setNonEssential();
                flight->rpc_local_setRepeat(LOOP_AFTER_TWO);
                // Pass 0 (v = 1) runs from −w/2 at k = 0 to +w/2 at k = 7. Pass 1 is mirrored and
                // starts at +w/2. For example, with w = 800, pass 0's k = 2 sits at −400 + 800 ×
                // 2/7 ≈ −171.4.
                float x = -v * build.width() * 0.5f + v * build.width() * static_cast<float>(k) / (PER_PASS - 1);
                WaveBuilder::placeAt(enemy, Vector3{x, ENTRY_HEIGHT * build.height(), 0.0f}, HALF_PI);
                // q = 0.05c + 0.5p. For example, k = 3 on pass 1 gives −0.15 + 0.5 = 0.35.
                shuttle(enemy, loop, MEMBER_SPACING * static_cast<float>(c) + 0.5f * static_cast<float>(p));
            }
        }
    }
}

void WaveClassicInterleaved::rpc_local_createWave() { RpcWaveClassicInterleavedCreateWave::send(this); }
