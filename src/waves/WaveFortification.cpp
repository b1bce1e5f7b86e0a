/*
 * Builds the fortification wave in one pass over the three-row wall table. For each wall, outer
 * wall first, a timed group of barrier blocks dives from above the top edge onto an arc about a
 * centre above the field. An arc track is then laid 50 units inside that wall, and a squad of
 * guards is sent along it after the patrol delay. All arcs share one centre and each shrinks by
 * 100 units, so each inner wall's lowest point sits 100 units higher. The variant picks which of
 * the table's two guards a wall gets, and a safe box is added last.
 */
#include "waves/WaveFortification.h"
#include "enemies/Barrier1.h"
#include "enemies/Barrier2.h"
#include "enemies/Barrier3.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/SafeBox.h"
#include "enemies/UfoPilotB.h"
#include "enemies/UfoPilotC.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSegment.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionTrackEased.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include "waves/WaveSafeBox.h"
#include <cmath>
#include <numbers>

// Ties the class to its game class id and name, with Wave as base; getClass returns this same
// record.
const RuntimeClassRecord WaveFortification::classRecord =
    registeredClassById<WaveFortification, Wave, gameclassid::WAVEFORTIFICATION>("WaveFortification");
const RuntimeClassRecord* WaveFortification::getClass() const { return &classRecord; }

// Binds the createWave call id to local_createWave with RPC_LOCAL; rpc_local_createWave sends
// through it.
struct RpcWaveFortificationCreateWave
    : RemoteCall<gameclassid::WAVEFORTIFICATION_CREATEWAVE, &WaveFortification::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// 1.5π points straight down from the centre, so every wall and track is laid about the bottom of
// its circle.
constexpr float DOWN = 1.5f * PI;
// Walls and tracks are arcs about a centre 2 half heights up, above the field;
// the outer wall lies 2.5 half heights from it, each inner one 100 units closer.
constexpr float CENTRE_HEIGHT = 2.0f;
constexpr float WALL_RADIUS = 2.5f;
constexpr float WALL_STEP = 100.0f;
constexpr float WALL_HALF_SPAN = 0.15f * PI;
// The blocks dive in one every 0.25 s from above the top edge, each wall
// starting an eighth of a second after the one before.
constexpr double WALL_STAGGER = 0.125;
constexpr double BLOCK_INTERVAL = 0.25;
constexpr float ENTRY_HEIGHT = 1.15f;
constexpr float ENTRY_TANGENT = 200.0f;
constexpr float ENTRY_RATE = 0.5f;
constexpr int BARRIER_HEADING = MotionSequencer::HEADING_TRAVEL_SPRITE_UP;
// The patrols run 50 units above their walls, right to left and back, a run in 4 s.
constexpr float TRACK_ABOVE_WALL = 50.0f;
constexpr float TRACK_TANGENT_SHARE = 0.1f;
constexpr int TRACK_POINTS = 3;
constexpr int PATROL_REPEAT = 2;
constexpr int PATROL_EASING = 5;
constexpr float PATROL_RATE = 0.25f;
constexpr int PATROL_BLEND = 6;
constexpr float PATROL_BLEND_RATE = 0.5f;
// The box enters above the patrols, sinks to 0.8 half heights over 8 s and
// then drifts in a slow figure-of-eight there.
constexpr float BOX_ENTRY_HEIGHT = 1.2f * ENTRY_HEIGHT;
constexpr float BOX_HOLD_HEIGHT = 0.8f;
constexpr int BOX_SINK_BLEND = 6;
constexpr float BOX_BLEND_RATE = 0.125f;
constexpr float BOX_SINK_SECONDS = 8.0f;
constexpr float BOX_DRIFT_RADIUS = 60.0f;
constexpr float BOX_DRIFT_RATE = 0.1f;
constexpr int BOX_DRIFT_BLEND = 1;

using MakeBlock = Enemy* (*)(WaveBuilder& build, EnemyGroup* wall, float bend);
using MakeGuard = Enemy* (*)(WaveBuilder& build, EnemyGroup* squad, int frame);

// A block with no partner, at full hit points and size.
template <class T> Enemy* block(WaveBuilder& build, EnemyGroup* wall, float bend)
{
    return build.enemy<T>(wall, static_cast<QelBase*>(nullptr), 1.0f, 1.0f, bend, 0.0f);
}

// The skin frame comes from the guard row, so the three walls' striped guards differ only in
// frame: 4, 12 and 20.
Enemy* stripedVorlen(WaveBuilder& build, EnemyGroup* squad, int frame)
{
    auto* made = build.enemy<Vorlen>(squad);
    made->rpc_local_setSkinStyle(Vorlen::STYLE_STRIPES, frame);
    return made;
}

Enemy* metalGunner(WaveBuilder& build, EnemyGroup* squad, int frame)
{
    auto* made = build.enemy<VorlenGunner>(squad);
    made->rpc_local_setSkinStyle(Vorlen::STYLE_METAL, frame);
    return made;
}

// Saucers ignore the frame; the table gives them 0.
template <class T> Enemy* saucer(WaveBuilder& build, EnemyGroup* squad, int) { return build.enemy<T>(squad); }

struct Guard {
    MakeGuard make;
    int frame;
    int headingMode;
};

// One wall's recipe. Its block counts 11, 7 and 6 add up to the header's BARRIERS, and its guard
// counts 8, 6 and 4 add up to PATROLS. Every block count is above one because buildWall divides by
// blocks - 1.
struct Wall {
    MakeBlock make;
    int blocks;
    bool bRightToLeft;
    float bend;
    float trackHalfSpan;
    double patrolInterval;
    int guards;
    Guard guard[2]; // by variant
};

constexpr int BANK = MotionSequencer::HEADING_BANK_HALF;
constexpr int UPRIGHT = MotionSequencer::HEADING_UPRIGHT;

// Outer, middle and inner wall, built in this order.
constexpr Wall WALL_TABLE[WaveFortification::WALLS] = {
    {block<Barrier1>, 11, false, 0.0f,        0.47123891f, 1.0,   8, {{stripedVorlen, 4, BANK},  {metalGunner, 4, BANK}}},
    {block<Barrier2>, 7,  true,  0.09817477f, 0.43196900f, 1.333, 6, {{stripedVorlen, 12, BANK}, {saucer<UfoPilotB>, 0, UPRIGHT}}},
    {block<Barrier3>, 6,  false, 0.19634955f, 0.43196900f, 2.0,   4, {{stripedVorlen, 20, BANK}, {saucer<UfoPilotC>, 0, UPRIGHT}}},
};

// The angle is measured from +x counterclockwise and z is always 0; for example, angle 1.5π gives
// (centre.x, centre.y - radius).
Vector3 onArc(Vector3 centre, float radius, float angle)
{
    return Vector3{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), 0.0f};
}

// Block k gets u running evenly from -1 to 1; with 11 blocks, k = 0, 5 and 10 give -1, 0 and 1, so
// the arc runs from 1.35π to 1.65π. Since cos is negative below 1.5π, k = 0 lands at the left end
// unless bRightToLeft flips u, as it does for the middle wall. Blocks leave the group 0.25 s apart
// after firstDelay.
void buildWall(WaveBuilder& build, const Wall& wall, double firstDelay, Vector3 centre, float radius, float hh)
{
    EnemyGroupTimed* group = build.timedGroup(firstDelay, BLOCK_INTERVAL);
    for (int k = 0; k < wall.blocks; ++k) {
        float u = 2.0f * static_cast<float>(k) / static_cast<float>(wall.blocks - 1) - 1.0f;
        float a = DOWN + WALL_HALF_SPAN * (wall.bRightToLeft ? -u : u);
        Enemy* made = wall.make(build, group, wall.bend);
        made->rpc_local_setNonEssential();
        made->getMotionSequencer()->rpc_local_setHeadingMode(BARRIER_HEADING);
        Vector3 outwards{std::cos(a), std::sin(a), 0.0f};
        // Every block starts at the same point, 1.15 half heights up, with a downward tangent. Its
        // end tangent points away from the centre, so it meets its slot moving outward along the
        // radius.
        WaveBuilder::append(made, WaveBuilder::bezier(Vector3{0.0f, ENTRY_HEIGHT * hh, 0.0f},
                                                      Vector3{0.0f, -ENTRY_TANGENT, 0.0f}, onArc(centre, radius, a),
                                                      outwards * ENTRY_TANGENT, ENTRY_RATE));
    }
}

// Parameter 0 is the right end, 1 the left end; the tangents point left along the arc.
PathTrack* buildTrack(WaveBuilder& build, Vector3 centre, float radius, float halfSpan)
{
    // t is a tenth of the radius, e.g. 65 for a radius of 650; at b = 1.5π the tangent (t sin b,
    // -t cos b) is (-65, 0).
    PathTrack* track = build.track(0, 0.0f, 0.0f);
    for (int j = 0; j < TRACK_POINTS; ++j) {
        // j = 0, 1 and 2 give DOWN + halfSpan, DOWN and DOWN - halfSpan: the right end, the bottom
        // and the left end.
        float b = DOWN + halfSpan * static_cast<float>(1 - j);
        float t = radius * TRACK_TANGENT_SHARE;
        track->rpc_local_addPoint(onArc(centre, radius, b), Vector3{t * std::sin(b), -t * std::cos(b), 0.0f});
    }
    return track;
}

MotionSegment* patrolRun(PathTrack* track, float from, float to)
{
    // from and to are track parameters; going from 0 to 1 moves right to left.
    return WaveBuilder::trackEased(track, from, to, PATROL_EASING, PATROL_RATE, 0.0f, PATROL_BLEND, PATROL_BLEND_RATE);
}

// The guards run right to left once, then left to right facing back, and
// after that to and fro for good.
void buildSquad(WaveBuilder& build, const Wall& wall, const Guard& guard, PathTrack* track, float hh)
{
    // Guards leave PATROL_DELAY after the group starts, one every patrolInterval. For the inner
    // squad of 4, spaced 2 s apart, the last one sets off 2 + 3 × 2 = 8 s in.
    EnemyGroupTimed* squad = build.timedGroup(WaveFortification::PATROL_DELAY, wall.patrolInterval);
    for (int i = 0; i < wall.guards; ++i) {
        Enemy* made = guard.make(build, squad, guard.frame);
        WaveBuilder::setModes(made, guard.headingMode, PATROL_REPEAT);
        // All guards start at one point above the top edge, facing -0.5π (straight down); the
        // first run carries them onto the track.
        WaveBuilder::placeAt(made, Vector3{0.0f, ENTRY_HEIGHT * hh, 0.0f}, -0.5f * PI);
        WaveBuilder::append(made, patrolRun(track, 0.0f, 1.0f));
        MotionSegment* back = patrolRun(track, 1.0f, 0.0f);
        // The cast assumes trackEased builds a MotionTrackEased.
        static_cast<MotionTrackEased*>(back)->rpc_local_setReversed(true);
        WaveBuilder::append(made, back);
    }
}

// The box enters at 1.2 × 1.15 = 1.38 half heights and sinks to 0.8; with a half height of 300
// that is from 414 down to 240.
void buildSafeBox(WaveBuilder& build, float hh)
{
    SafeBox* box = WaveSafeBox::makeBox(build);
    WaveBuilder::placeAt(box, Vector3{0.0f, BOX_ENTRY_HEIGHT * hh, 0.0f}, 0.0f);
    // Marked non-essential, like the barrier blocks.
    box->rpc_local_setNonEssential();
    WaveBuilder::append(box, WaveBuilder::fixed(Vector3{0.0f, BOX_HOLD_HEIGHT * hh, 0.0f}, 0.0f, nullptr,
                                                BOX_SINK_BLEND, BOX_BLEND_RATE, BOX_SINK_SECONDS));
    MotionSegment* drift = WaveBuilder::lissajous(BOX_DRIFT_RADIUS, BOX_DRIFT_RATE, nullptr);
    // The drift blends in at the same BOX_BLEND_RATE used for the sink.
    drift->rpc_local_setBlendIn(BOX_DRIFT_BLEND, BOX_BLEND_RATE);
    WaveBuilder::append(box, drift);
}

}

WaveFortification::WaveFortification()
{
    titleText = textid::WAVEFORTIFICATION1;
    subtitleText = textid::WAVEFORTIFICATION2;
    bCleanSweep = true;
}

void WaveFortification::local_createWave()
{
    GameController* gc = GameController::current();
    // Without a controller or an enemy layer, nothing is built.
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    // hh is half the field height and scales every height here, while WALL_STEP and
    // TRACK_ABOVE_WALL stay fixed world units.
    float hh = 0.5f * build.height();
    Vector3 centre{0.0f, CENTRE_HEIGHT * hh, 0.0f};
    // Any variant other than 1 takes guard column 0, so variant 2 gets striped Vorlens.
    int v = variant == 1 ? 1 : 0;
    for (int layer = 0; layer < WALLS; ++layer) {
        const Wall& wall = WALL_TABLE[layer];
        // With hh = 300, the radii are 750, 650 and 550. With the centre at 600, the wall bottoms
        // sit at -150, -50 and 50, so the inner wall is highest.
        float radius = WALL_RADIUS * hh - WALL_STEP * static_cast<float>(layer);
        // Walls start 0, 0.125 and 0.25 s into the wave.
        buildWall(build, wall, WALL_STAGGER * layer, centre, radius, hh);
        PathTrack* track = buildTrack(build, centre, radius - TRACK_ABOVE_WALL, wall.trackHalfSpan);
        buildSquad(build, wall, wall.guard[v], track, hh);
    }
    // The box is built after all walls and squads, so it is the last enemy created.
    buildSafeBox(build, hh);
}

void WaveFortification::rpc_local_createWave() { RpcWaveFortificationCreateWave::send(this); }
