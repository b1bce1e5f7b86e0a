/*
 * Builds one spiral track and sends a chain of chicks and Vorlens along it. trackPoint gives the
 * track's thirteen points (the entry, eleven loop points and the exit) from the field's half
 * extents. local_createWave adds those points before it creates the chain, so every member runs
 * the same path once and is then removed.
 */
#include "waves/WaveSpiral.h"
#include "enemies/Chick.h"
#include "enemies/Vorlen.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveSpiral::classRecord = registeredClassById<WaveSpiral, Wave, gameclassid::WAVESPIRAL>("WaveSpiral");
const RuntimeClassRecord* WaveSpiral::getClass() const { return &classRecord; }

struct RpcWaveSpiralShowTitle
    : RemoteCall<gameclassid::WAVESPIRAL_SHOWTITLE, &WaveSpiral::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveSpiralCreateWave
    : RemoteCall<gameclassid::WAVESPIRAL_CREATEWAVE, &WaveSpiral::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// The loops close in from 0.9 to 0.1 half widths, their tangents shrinking
// from 400 to 50.
constexpr float OUTER_LOOP = 0.9f;
constexpr float LOOP_NARROWING = 0.8f;
constexpr float OUTER_TANGENT = 400.0f;
constexpr float TANGENT_NARROWING = 350.0f;
constexpr Vector3 ENTRY{-0.9f, 2.0f, 0.0f};
constexpr float ENTRY_TANGENT = 1.0f;
constexpr Vector3 EXIT{-0.1f, -1.15f, 0.0f};
constexpr float EXIT_TANGENT = 50.0f;
constexpr double RELEASE_INTERVAL = 0.25;
constexpr int MEMBER_REPEAT = 2;
// The whole track in 20 s, at an even pace.
constexpr int LINEAR = 0;
constexpr float TRACK_RATE = 0.05f;
constexpr int LOOK_MODE = 2;

}

WaveSpiral::WaveSpiral()
{
    titleText = textid::WAVESPIRAL;
    bCleanSweep = true;
}

void WaveSpiral::local_showTitle()
{
    Wave::local_showTitle();
    showCentreSafeZone();
}

WaveSpiral::TrackPoint WaveSpiral::trackPoint(int i, float hw, float hh)
{
    // Any index at or below 0 gives the entry, and any index above LOOP_POINTS gives the exit, so
    // indices out of range fall back to the two ends.
    if (i <= 0)
        return {Vector3{ENTRY.x * hw, ENTRY.y * hh, 0.0f}, Vector3{0.0f, -ENTRY_TANGENT, 0.0f}};
    if (i > LOOP_POINTS)
        return {Vector3{EXIT.x * hw, EXIT.y * hh, 0.0f}, Vector3{0.0f, -EXIT_TANGENT, 0.0f}};
    // All loop points lie on the horizontal midline and alternate left and right, while their
    // reach and tangent shrink linearly as u goes from 0 to 1. For example, i = 1 gives (-0.9 hw,
    // 0) with y tangent -400, i = 2 gives (0.82 hw, 0) with +365, and i = 11 gives (-0.1 hw, 0)
    // with -50.
    int loop = i - 1;
    float s = loop % 2 == 0 ? -1.0f : 1.0f;
    float u = static_cast<float>(loop) / (LOOP_POINTS - 1);
    return {Vector3{s * (OUTER_LOOP - LOOP_NARROWING * u) * hw, 0.0f, 0.0f},
            Vector3{0.0f, s * (OUTER_TANGENT - TANGENT_NARROWING * u), 0.0f}};
}

void WaveSpiral::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hw = build.width() * 0.5f;
    float hh = build.height() * 0.5f;
    PathTrack* spiral = build.track(0, 0.0f, 0.0f);
    // Running up to LOOP_POINTS + 1 adds both ends, in index order with the entry first.
    for (int i = 0; i <= LOOP_POINTS + 1; ++i) {
        TrackPoint p = trackPoint(i, hw, hh);
        spiral->rpc_local_addPoint(p.point, p.tangent);
    }
    // Members go into this group in creation order. At 0.25 s apart, the 65th comes 16 s after the
    // first.
    EnemyGroupTimed* chain = build.timedGroup(0.0, RELEASE_INTERVAL);
    for (int k = 0; k < MEMBERS; ++k) {
        // The test k % 8 == 0 puts a Vorlen at k = 0, 8, ..., 64, nine in all. The cast gives both
        // branches the common Enemy* type.
        Enemy* member = k % VORLEN_EVERY == 0 ? static_cast<Enemy*>(build.vorlen(k, LOOK_MODE, chain))
                                              : build.enemy<Chick>(chain);
        member->getMotionSequencer()->rpc_local_setRepeat(MEMBER_REPEAT);
        WaveBuilder::append(member, WaveBuilder::trackEased(spiral, 0.0f, 1.0f, LINEAR, TRACK_RATE));
        // Removal comes after the full track from 0 to 1, so a member that finishes the spiral
        // leaves play instead of halting at the exit.
        WaveBuilder::append(member, WaveBuilder::remove());
    }
}

void WaveSpiral::rpc_local_showTitle() { RpcWaveSpiralShowTitle::send(this); }
void WaveSpiral::rpc_local_createWave() { RpcWaveSpiralCreateWave::send(this); }
