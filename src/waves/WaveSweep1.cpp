/*
 * Builds a sweep wave by laying sixteen open tracks once, an across one and an upward one for each
 * of the eight trains. Each member of train g then loops four runs: its own two tracks forwards,
 * then its mirror train's two from offset 1 back to 0, with a pause after each run. trackPoint
 * supplies three points per track, openTrack lays them, train staggers the groups and run makes
 * each eased segment; WaveSweep2 reuses train, openTrack and run. Nothing is built unless a
 * controller with an enemy layer exists.
 */
#include "waves/WaveSweep1.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIdsPlanetTwo.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionTrackEased.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveSweep1::classRecord =
    registeredClassById<WaveSweep1, Wave, gameclassid::WAVESWEEP1>("WaveSweep1");
const RuntimeClassRecord* WaveSweep1::getClass() const { return &classRecord; }

struct RpcWaveSweep1ShowTitle
    : RemoteCall<gameclassid::WAVESWEEP1_SHOWTITLE, &WaveSweep1::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveSweep1CreateWave
    : RemoteCall<gameclassid::WAVESWEEP1_CREATEWAVE, &WaveSweep1::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// Train g sets off g eighths of a second after the wave; its members follow
// a quarter second apart.
constexpr double TRAIN_STAGGER = 0.125;
constexpr double MEMBER_INTERVAL = 0.25;
constexpr int CURVE = 0;
constexpr int EVEN_PACE = 0;
constexpr int LOOP_ALL = MotionSequencer::REPEAT_LOOP;
// Across tracks reach a tenth of a half width beyond the sides, upward ones
// 0.15 half heights beyond the bottom and top edges.
constexpr float SIDE_REACH = 1.1f;
constexpr float EDGE_REACH = 1.15f;
// A track's ends lie 0.05 to 0.5 half heights from the middle line, its
// middle 0.4 to 0.9, deeper for later tracks of each half.
constexpr float EDGE_OFFSET = 0.05f;
constexpr float EDGE_DEPTH = 0.45f;
constexpr float BULGE = 0.4f;
constexpr float BULGE_DEPTH = 0.5f;
constexpr float END_TANGENT = 0.5f;
constexpr float MIDDLE_TANGENT = 0.25f;
constexpr int LOOK_MODE = Vorlen::LOOK_AT_SHIP;
constexpr int GUNNER_FRAME_BASE = 24;

// Tracks 0-3 lie in the lower (or left) half, 4-7 in the upper (or right).
float side(int i) { return i < 4 ? -1.0f : 1.0f; }
// Depth lies in [0, 1]: tracks 0-3 get 0, 2/7, 4/7 and 6/7, tracks 4-7 get 1/7, 3/7, 5/7 and 1, so
// the two halves' depths interleave rather than match.
float depth(int i) { return i < 4 ? 2.0f * i / 7.0f : 2.0f * i / 7.0f - 1.0f; }

}

WaveSweep1::WaveSweep1() { titleText = textid::WAVESWEEP1; }

void WaveSweep1::local_showTitle()
{
    Wave::local_showTitle();
    if (variant == 1)
        zoom = ZOOMED;
    showCentreSafeZone();
}

WaveSweep1::TrackPoint WaveSweep1::trackPoint(int i, bool bUpward, int n, float hw, float hh)
{
    float q = side(i);
    float v = depth(i);
    // For i = 7 (q = +1, v = 1) the ends sit at e = 0.5 hh and the middle at b = 0.9 hh, so its
    // across track runs (-1.1 hw, 0.5 hh), (0, 0.9 hh), (1.1 hw, 0.5 hh); for i = 0 the same
    // points sit at -0.05 hh and -0.4 hh.
    float e = (EDGE_OFFSET + EDGE_DEPTH * v) * hh;
    float b = (BULGE + BULGE_DEPTH * v) * hh;
    float sway = n == 1 ? q * b : q * e;
    // n of 0, 1 and 2 gives -1, 0 and +1 along the track, so n must stay below TRACK_POINTS; the
    // middle tangent is half as long as the end ones.
    float along = static_cast<float>(n - 1);
    float tangent = n == 1 ? MIDDLE_TANGENT : END_TANGENT;
    // Upward tracks swap the axes: sway becomes horizontal, the points run from 1.15 half heights
    // below to 1.15 above, and the tangents are vertical.
    if (bUpward)
        return {{sway, along * EDGE_REACH * hh, 0.0f}, {0.0f, tangent * hh, 0.0f}};
    return {{along * SIDE_REACH * hw, sway, 0.0f}, {tangent * hw, 0.0f, 0.0f}};
}

EnemyGroupTimed* WaveSweep1::train(WaveBuilder& build, int g)
{
    return build.timedGroup(TRAIN_STAGGER * g, MEMBER_INTERVAL);
}

PathTrack* WaveSweep1::openTrack(WaveBuilder& build, const TrackPoint* points, int count)
{
    PathTrack* track = build.track(CURVE, 0.0f, 0.0f);
    for (int n = 0; n < count; ++n)
        track->rpc_local_addPoint(points[n].point, points[n].tangent);
    return track;
}

MotionSegment* WaveSweep1::run(PathTrack* track, float from, float to, float rate, bool bReversed)
{
    MotionSegment* segment = WaveBuilder::trackEased(track, from, to, EVEN_PACE, rate);
    // The cast relies on trackEased returning a MotionTrackEased.
    if (bReversed)
        static_cast<MotionTrackEased*>(segment)->rpc_local_setReversed(true);
    return segment;
}

void WaveSweep1::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hw = 0.5f * build.width();
    float hh = 0.5f * build.height();
    // All members of all trains share these sixteen tracks, which are built once before any enemy
    // exists.
    PathTrack* across[TRAINS];
    PathTrack* upward[TRAINS];
    for (int i = 0; i < TRAINS; ++i) {
        for (bool bUpward : {false, true}) {
            TrackPoint points[TRACK_POINTS];
            for (int n = 0; n < TRACK_POINTS; ++n)
                points[n] = trackPoint(i, bUpward, n, hw, hh);
            (bUpward ? upward : across)[i] = openTrack(build, points, TRACK_POINTS);
        }
    }
    bool bFirstVariant = variant == 0;
    // Variant 0 makes 0.35 runs per second, about 2.86 s a run and some 15.4 s a cycle with four 1
    // s pauses; variant 1 makes 0.5, 2 s a run and 12 s a cycle.
    float rate = RUN_RATE[bFirstVariant ? 0 : 1];
    for (int g = 0; g < TRAINS; ++g) {
        EnemyGroupTimed* group = train(build, g);
        int mirror = mirrorTrain(g);
        // Frames repeat every four trains: train 5 uses frame 2, or 26 when it flies gunners.
        int frame = 2 * (g % 4);
        for (int j = 0; j < PER_TRAIN; ++j) {
            Enemy* made = bFirstVariant ? static_cast<Enemy*>(build.vorlen(frame, LOOK_MODE, group))
                                        : build.gunner(frame + GUNNER_FRAME_BASE, LOOK_MODE, group);
            // Looping the whole sequencer repeats the eight appended segments for ever, so the
            // append order below is the route order.
            made->getMotionSequencer()->rpc_local_setRepeat(LOOP_ALL);
            WaveBuilder::append(made, run(across[g], 0.0f, 1.0f, rate));
            WaveBuilder::append(made, WaveBuilder::wait(PAUSE_SECONDS));
            WaveBuilder::append(made, run(upward[g], 0.0f, 1.0f, rate));
            WaveBuilder::append(made, WaveBuilder::wait(PAUSE_SECONDS));
            // The way back uses the mirror train's tracks, from offset 1 to 0 with the reversed
            // flag set.
            WaveBuilder::append(made, run(across[mirror], 1.0f, 0.0f, rate, true));
            WaveBuilder::append(made, WaveBuilder::wait(PAUSE_SECONDS));
            WaveBuilder::append(made, run(upward[mirror], 1.0f, 0.0f, rate, true));
            WaveBuilder::append(made, WaveBuilder::wait(PAUSE_SECONDS));
        }
    }
}

// Both send through the RPC_LOCAL calls registered above, which invoke the local_ methods.
void WaveSweep1::rpc_local_showTitle() { RpcWaveSweep1ShowTitle::send(this); }
void WaveSweep1::rpc_local_createWave() { RpcWaveSweep1CreateWave::send(this); }
