/*
 * Builds five fenced rings of enemies, shown one at a time. A closed oval track carries one empty
 * group per ring member. Each enemy flies in from outside the field to its carrier and then loops
 * round it, and fences join neighbouring members. STAGE_TABLE gives each ring's kind, heading mode
 * and fence end radius; ringSize and fenceCount give its counts. The limited group keeps one stage
 * in play at a time.
 */
#include "waves/WaveSurroundFences.h"
#include "app/Global.h"
#include "enemies/Chick.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/UfoPilotB.h"
#include "enemies/UfoPilotC.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "game/GameClassIdsMidWaves.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <numbers>

const RuntimeClassRecord WaveSurroundFences::classRecord =
    registeredClassById<WaveSurroundFences, Wave, gameclassid::WAVESURROUNDFENCES>("WaveSurroundFences");
const RuntimeClassRecord* WaveSurroundFences::getClass() const { return &classRecord; }

struct RpcWaveSurroundFencesCreateWave
    : RemoteCall<gameclassid::WAVESURROUNDFENCES_CREATEWAVE, &WaveSurroundFences::local_createWave, RPC::RPC_LOCAL> {};

// Saucer stages use heading mode 2 and end radius 50, and the other stages use 1 and 35.
const WaveSurroundFences::Stage WaveSurroundFences::STAGE_TABLE[STAGES] = {
    {CHICK, 1, 35.0f}, {VORLEN, 1, 35.0f}, {SAUCER, 2, 50.0f}, {GUNNER, 1, 35.0f}, {EGG_SAUCER, 2, 50.0f},
};

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
// Enemies enter from this far outside the field (times the wave's zoom).
constexpr float ENTRY_MARGIN = 50.0f;
// The ring: an oval through 0.9 of the half extents, tangents of 150.
constexpr float RING_REACH = 0.9f;
constexpr float RING_TANGENT = 150.0f;
// One stage in play at a time.
constexpr int ONE_STAGE = 1;
// Carriers lap the ring once every 10 s, looping for ever.
constexpr float LAP_RATE = 0.1f;
constexpr int LEVEL = 0;
constexpr int LOOP_ALL = 1;
// Each enemy flies onto its carrier in 1 s, then loops round it.
constexpr int SMOOTH = 6;
constexpr float ONTO_CARRIER_RATE = 1.0f;
constexpr float ONTO_CARRIER_SECONDS = 1.0f;
constexpr float LOOP_RADIUS = 60.0f;
constexpr float LOOP_RATE = 0.1f;
constexpr int LOOK_MODE = 2;
// Fences: on for half a second per ring member, off for half a second, the
// next one starting half a second after the one before, the first after 2 s.
constexpr double FENCE_STEP = 0.5;
constexpr double FIRST_FENCE_DELAY = 2.0;

// EGG_SAUCER breaks out of the switch to the final return. That return also catches any value
// outside the enum.
Enemy* ringEnemy(WaveBuilder& build, WaveSurroundFences::Kind kind, int k, EnemyGroup* carrier)
{
    switch (kind) {
    case WaveSurroundFences::CHICK:
        return build.enemy<Chick>(carrier);
    case WaveSurroundFences::VORLEN:
        return build.vorlen(k, LOOK_MODE, carrier);
    case WaveSurroundFences::SAUCER:
        return build.enemy<UfoPilotB>(carrier);
    case WaveSurroundFences::GUNNER:
        return build.gunner(k, LOOK_MODE, carrier);
    case WaveSurroundFences::EGG_SAUCER:
        break;
    }
    return build.enemy<UfoPilotC>(carrier);
}

}

WaveSurroundFences::WaveSurroundFences() { titleText = textid::WAVESURROUNDFENCES; }

void WaveSurroundFences::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float m = ENTRY_MARGIN * zoom;
    FloatRect field = gc->getPlayfieldRect();
    // The entry rays end on this rectangle, the playfield moved out by the zoomed margin m.
    FloatRect entry{field.x0 - m, field.y0 + m, field.x1 + m, field.y1 - m};
    float hw = 0.5f * build.width();
    float hh = 0.5f * build.height();
    PathTrack* ring = build.track(0, 0.0f, 0.0f);
    // The points go right, top, left, bottom, with tangents along +y, -x, -y, +x. The ring
    // therefore runs anticlockwise, and close() joins the bottom back to the right.
    ring->rpc_local_addPoint(Vector3{RING_REACH * hw, 0.0f, 0.0f}, Vector3{0.0f, RING_TANGENT, 0.0f});
    ring->rpc_local_addPoint(Vector3{0.0f, RING_REACH * hh, 0.0f}, Vector3{-RING_TANGENT, 0.0f, 0.0f});
    ring->rpc_local_addPoint(Vector3{-RING_REACH * hw, 0.0f, 0.0f}, Vector3{0.0f, -RING_TANGENT, 0.0f});
    ring->rpc_local_addPoint(Vector3{0.0f, -RING_REACH * hh, 0.0f}, Vector3{RING_TANGENT, 0.0f, 0.0f});
    ring->rpc_local_close();
    EnemyGroupLimited* stages = build.limitedGroup(ONE_STAGE);
    for (int g = 0; g < STAGES; ++g) {
        const Stage& stage = STAGE_TABLE[g];
        int n = ringSize(g);
        auto* stageGroup = build.enemy<EnemyGroup>(stages);
        // The array holds STAGES + 2 = 7 slots, enough for the largest ring of 6 members in stage
        // 4. Slots start null.
        Enemy* members[STAGES + 2] = {};
        for (int k = 0; k < n; ++k) {
            // Members are spaced evenly by u = k / n, both round the ring and in their entry
            // direction. For example, n = 4 gives 0, 0.25, 0.5 and 0.75.
            float u = static_cast<float>(k) / static_cast<float>(n);
            auto* carrier = build.enemy<EnemyGroup>(stageGroup);
            WaveBuilder::setModes(carrier, LEVEL, LOOP_ALL);
            // Each carrier laps from u to u + 1, so it keeps its own place round the ring.
            // LOOP_ALL repeats the lap.
            WaveBuilder::append(carrier, WaveBuilder::trackEased(ring, u, u + 1.0f, 0, LAP_RATE));
            Enemy* enemy = ringEnemy(build, stage.kind, k, carrier);
            enemy->getMotionSequencer()->rpc_local_setHeadingMode(stage.headingMode);
            // The ray runs from the centre at angle 2πu out to the entry rectangle's edge. Each
            // enemy therefore starts outside the field, in line with its place on the ring.
            Vector3 at = rayToRectEdge(0.0f, 0.0f, 0.0f, TWO_PI * u, entry.x0, entry.y0, entry.x1, entry.y1);
            WaveBuilder::placeAt(enemy, at, 0.0f);
            // The enemy reaches its carrier in 1 s. The lissajous loop then circles the carrier
            // with phase u, so neighbours do not loop in step.
            WaveBuilder::append(enemy, WaveBuilder::fixed(Vector3{}, 0.0f, carrier, SMOOTH, ONTO_CARRIER_RATE,
                                                          ONTO_CARRIER_SECONDS));
            WaveBuilder::append(enemy, WaveBuilder::lissajous(LOOP_RADIUS, LOOP_RATE, u, carrier, SMOOTH,
                                                              ONTO_CARRIER_RATE));
            members[k] = enemy;
        }
        // Fence f joins member f to member (f + 1) mod n, which closes the ring. For n = 2 only
        // one fence is made, since a second would join the same pair. For n = 4 each fence is on
        // for 2 s and off for 0.5 s, and the four start at 2, 2.5, 3 and 3.5 s.
        for (int f = 0; f < fenceCount(n); ++f)
            build.fence(members[f], members[(f + 1) % n], stage.endRadius, FENCE_STEP * n, FENCE_STEP,
                        FIRST_FENCE_DELAY + FENCE_STEP * f, 1.0f, stageGroup);
    }
}

void WaveSurroundFences::rpc_local_createWave() { RpcWaveSurroundFencesCreateWave::send(this); }
