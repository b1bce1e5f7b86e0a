/*
 * Builds the queue wave: a swaying rack anchor and five rows. Each row has a straight track, a
 * group limited to PLACES and a queue of sixteen enemies whose kinds come from QUEUE_KINDS. Every
 * queued enemy starts beyond the side edge its row enters from, waits, then runs two glides along
 * the row's track with one-seventh spacing, parented to the rack. queued turns a Kind into a built
 * enemy, with barriers made non-essential and upright. Rows alternate sides, starting on the left.
 */
#include "waves/WaveVendingRows.h"
#include "enemies/Barrier1.h"
#include "enemies/Barrier2.h"
#include "enemies/Barrier3.h"
#include "enemies/Chick.h"
#include "enemies/EggShellCoin.h"
#include "enemies/FormationAnchor.h"
#include "enemies/UfoPilotC.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "game/GameClassIdsMidWaves.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <numbers>

const RuntimeClassRecord WaveVendingRows::classRecord =
    registeredClassById<WaveVendingRows, Wave, gameclassid::WAVEVENDINGROWS>("WaveVendingRows");
const RuntimeClassRecord* WaveVendingRows::getClass() const { return &classRecord; }

struct RpcWaveVendingRowsCreateWave
    : RemoteCall<gameclassid::WAVEVENDINGROWS_CREATEWAVE, &WaveVendingRows::local_createWave, RPC::RPC_LOCAL> {};

// Weak enemies in front, stronger ones further back, a barrier after every
// three and four egg shells at the end.
const WaveVendingRows::Kind WaveVendingRows::QUEUE_KINDS[2][QUEUE] = {
    {CHICK, CHICK, CHICK, BARRIER1, VORLEN, VORLEN, VORLEN, BARRIER2, GUNNER, GUNNER, GUNNER, BARRIER3, SHELL, SHELL,
     SHELL, SHELL},
    {VORLEN, VORLEN, VORLEN, BARRIER1, GUNNER, GUNNER, GUNNER, BARRIER2, SAUCER, SAUCER, SAUCER, BARRIER3, SHELL, SHELL,
     SHELL, SHELL},
};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The rack sways on a small closed curve, a lap in 8 s, tilting as it goes.
constexpr float RACK_SWAY = 25.0f;
constexpr float RACK_LAP_RATE = 0.125f;
constexpr int RACK_TILT = 4;
constexpr int LOOP_ALL = 1;
// A row's track runs straight from its front place over 1.6 half widths.
constexpr int STRAIGHT = 1;
constexpr float FRONT = -0.7375f;
constexpr float BACK = 0.8625f;
constexpr float PLACE_STEP = 1.0f / WaveVendingRows::PLACES;
// New members wait beyond the side edge, then glide to their place in 2 s
// with a half-cosine blend and look again every 2 s.
constexpr float OUTSIDE = 1.1f;
constexpr float ENTRY_WAIT = 2.0f;
constexpr int GLIDE_BLEND = 6;
constexpr float GLIDE_RATE = 0.5f;
constexpr float GLIDE_SECONDS = 2.0f;
// The placement and the wait are dropped once run; the two glides loop.
constexpr int LEAD_IN_DROPPED = 3;
// Looks of the queue's enemies.
constexpr int VORLEN_FRAME = 32;
constexpr int LOOK_MODE = 2;
constexpr int SAUCER_TILT = 2;
constexpr int UPRIGHT = 5;
constexpr float SHELL_SCALE = 0.75f;
constexpr int NO_COIN = 0;

FormationAnchor* swayingRack(WaveBuilder& build)
{
    FormationAnchor* rack = build.anchor();
    WaveBuilder::setModes(rack, RACK_TILT, LOOP_ALL);
    // Two points 50 apart with equal downward tangents, closed into a loop.
    MotionBezier* sway = WaveBuilder::bezier(Vector3{RACK_SWAY, 0.0f, 0.0f}, Vector3{0.0f, -RACK_SWAY, 0.0f},
                                             Vector3{-RACK_SWAY, 0.0f, 0.0f}, Vector3{0.0f, -RACK_SWAY, 0.0f},
                                             RACK_LAP_RATE);
    sway->rpc_local_closePath();
    WaveBuilder::append(rack, sway);
    return rack;
}

template <class T> Enemy* barrier(WaveBuilder& build, EnemyGroup* row)
{
    // The trailing arguments are the same for all three barrier kinds; only the class differs.
    auto* made = build.enemy<T>(row, static_cast<QelBase*>(nullptr), 1.0f, 1.0f, 0.0f, PI);
    made->rpc_local_setNonEssential();
    made->getMotionSequencer()->rpc_local_setHeadingMode(UPRIGHT);
    return made;
}

Enemy* queued(WaveBuilder& build, WaveVendingRows::Kind kind, int e, EnemyGroup* row)
{
    switch (kind) {
    case WaveVendingRows::CHICK:
        return build.enemy<Chick>(row);
    case WaveVendingRows::VORLEN:
        return build.vorlen(VORLEN_FRAME, LOOK_MODE, row);
    case WaveVendingRows::GUNNER:
        // Gunners take the queue index e as their first argument: entries 8 to 10 in variant 0,
        // and entries 4 to 6 in variant 1.
        return build.gunner(e, LOOK_MODE, row);
    case WaveVendingRows::SAUCER: {
        auto* saucer = build.enemy<UfoPilotC>(row);
        saucer->getMotionSequencer()->rpc_local_setHeadingMode(SAUCER_TILT);
        return saucer;
    }
    case WaveVendingRows::BARRIER1:
        return barrier<Barrier1>(build, row);
    case WaveVendingRows::BARRIER2:
        return barrier<Barrier2>(build, row);
    case WaveVendingRows::BARRIER3:
        return barrier<Barrier3>(build, row);
    case WaveVendingRows::SHELL:
        // SHELL, and any value outside the cases, falls through to the egg shell below.
        break;
    }
    return build.eggShell<EggShellCoin>(SHELL_SCALE, NO_COIN, row);
}

}

WaveVendingRows::WaveVendingRows()
{
    titleText = textid::WAVEVENDINGROWS;
    bCleanSweep = true;
}

void WaveVendingRows::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    // Variant 0 takes the first queue table; every other variant takes the second.
    int v = variant == 0 ? 0 : 1;
    float hw = 0.5f * build.width();
    float hh = 0.5f * build.height();
    FormationAnchor* rack = swayingRack(build);
    for (int r = 0; r < ROWS; ++r) {
        float s = side(r);
        // rowHeight falls by 0.2 half heights per row: r 0 is at 0.8 hh and r 4 at 0.
        float y = rowHeight(r) * hh;
        // s picks the track's last argument: 3pi/2 for s -1 and pi/2 for s +1. It also decides
        // which side the track points lie on.
        PathTrack* track = build.track(STRAIGHT, 0.0f, PI - s * PI / 2.0f);
        track->rpc_local_addPoint(Vector3{FRONT * s * hw, y, 0.0f}, Vector3{1.0f, 0.0f, 0.0f});
        // The two points are FRONT and BACK scaled by s. For a left row (s -1) they sit at 0.7375
        // and -0.8625 half widths, so the back end is nearer the entry point at -1.1.
        track->rpc_local_addPoint(Vector3{BACK * s * hw, y, 0.0f}, Vector3{1.0f, 0.0f, 0.0f});
        // The group's limit is PLACES. Each of the seven places is one seventh of the 1.6
        // half-width track, about 0.229 half widths apart.
        EnemyGroupLimited* row = build.limitedGroup(PLACES);
        for (int e = 0; e < QUEUE; ++e) {
            Enemy* enemy = queued(build, QUEUE_KINDS[v][e], e, row);
            enemy->getMotionSequencer()->rpc_local_setRepeat(LEAD_IN_DROPPED);
            // The placement angle is PI/2 + s*PI/2, which is 0 for left rows and pi for right
            // rows.
            WaveBuilder::placeAt(enemy, Vector3{OUTSIDE * s * hw, y, 0.0f}, PI / 2.0f + s * PI / 2.0f);
            WaveBuilder::append(enemy, WaveBuilder::wait(ENTRY_WAIT));
            for (int glide = 0; glide < 2; ++glide)
                WaveBuilder::append(enemy, WaveBuilder::followTrackSpaced(track, 0.0f, PLACE_STEP, rack, GLIDE_BLEND,
                                                                          GLIDE_RATE, GLIDE_SECONDS));
        }
    }
}

// Sends the create call through RemoteCall, which runs local_createWave.
void WaveVendingRows::rpc_local_createWave() { RpcWaveVendingRowsCreateWave::send(this); }
