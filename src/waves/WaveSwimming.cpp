/*
 * Launches sixteen schools of Vorlens through nested timed groups: an outer group lets the schools
 * go with gaps drawn between its bounds, and each school releases its fish in turn. Every fish
 * gets one straight, swaying crossing from swim and is then removed, so nothing loops. Heights,
 * fish count and direction are fixed per school, so all fish of a school follow the same line.
 */
#include "waves/WaveSwimming.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIdsPlanetTwo.h"
#include "game/GameController.h"
#include "game/motion/MotionBezierSway.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveSwimming::classRecord =
    registeredClassById<WaveSwimming, Wave, gameclassid::WAVESWIMMING>("WaveSwimming");
const RuntimeClassRecord* WaveSwimming::getClass() const { return &classRecord; }

struct RpcWaveSwimmingCreateWave
    : RemoteCall<gameclassid::WAVESWIMMING_CREATEWAVE, &WaveSwimming::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr int STRAIGHT_LINES = 1;
constexpr float SWAY_PHASE = 0.0f;

// A straight crossing at an even pace from one side to the other, swaying
// across the line.
MotionBezierSway* swim(Vector3 from, Vector3 to)
{
    // The segment is registered with the role before it is configured and given its two points;
    // zero tangents in straight-line style keep the path straight, and the sway adds the wag.
    auto* segment = new MotionBezierSway;
    theRole()->registerObject(segment, 0);
    segment->rpc_local_configure(WaveSwimming::SWIM_RATE, true, WaveSwimming::SWAY_AMPLITUDE,
                                 static_cast<float>(WaveSwimming::SWAY_FREQUENCY), SWAY_PHASE, WaveSwimming::SWAY_TURN);
    segment->rpc_netPostReplicate();
    segment->rpc_local_onLoaded();
    segment->rpc_local_setPathStyle(STRAIGHT_LINES);
    segment->rpc_local_addPoint(from, Vector3{});
    segment->rpc_local_addPoint(to, Vector3{});
    return segment;
}

}

WaveSwimming::WaveSwimming()
{
    titleText = textid::WAVESWIMMING;
    bCleanSweep = true;
}

void WaveSwimming::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    NetRandom& random = theRole()->random;
    EnemyGroupTimed* schools = build.timedGroupBetween(0.0, SCHOOL_GAP_MIN, SCHOOL_GAP_MAX);
    for (int s = 0; s < SCHOOLS; ++s) {
        EnemyGroupTimed* school = build.timedGroup(0.0, FISH_GAP, schools);
        float hw = 0.5f * build.width();
        float hh = 0.5f * build.height();
        // Each school draws its start height, its end height and then its count from the role's
        // generator in that order; reordering the draws changes which value each one gets. A draw
        // of 0.7 hh puts the height at 0.2 hh.
        float startHeight = random.getF(HEIGHT_RANGE * hh) + LOWEST * hh;
        float endHeight = random.getF(HEIGHT_RANGE * hh) + LOWEST * hh;
        // Adds MIN_FISH to the drawn spread for the header's two to five fish.
        int fish = static_cast<int>(random.getI(FISH_SPREAD)) + MIN_FISH;
        float d = direction(s);
        // School 1 (d = -1) starts at 1.1 hw and ends at -1.1 hw.
        Vector3 from{-d * SIDE_REACH * hw, startHeight, 0.0f};
        Vector3 to{d * SIDE_REACH * hw, endHeight, 0.0f};
        for (int j = 0; j < fish; ++j) {
            // Frames step by 3 per school while a school may hold five fish, so neighbouring
            // schools can share frames (school 0's fourth fish and school 1's first both use 3);
            // school 15's fifth fish uses 49.
            Vorlen* vorlen = build.vorlen(bodyFrame(s, j), Vorlen::LOOK_AT_SHIP, school);
            WaveBuilder::append(vorlen, swim(from, to));
            // Removal follows the crossing, so each fish leaves the game once it reaches the far
            // side.
            WaveBuilder::append(vorlen, WaveBuilder::remove());
        }
    }
}

void WaveSwimming::rpc_local_createWave() { RpcWaveSwimmingCreateWave::send(this); }
