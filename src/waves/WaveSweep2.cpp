/*
 * Builds a looping sweep with one five-point open track per train, starting and ending at the same
 * spot above the top edge. Every member runs it once from offset 0 to 1 on a looping sequencer.
 * The staggered trains, the track laying and the runs all come from WaveSweep1's helpers. Variant
 * 1 negates the x coordinates, halves the lap rate and fills the trains with chicks and saucers
 * instead of Vorlens.
 */
#include "waves/WaveSweep2.h"
#include "enemies/Chick.h"
#include "enemies/UfoPilotB.h"
#include "enemies/Vorlen.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIdsPlanetTwo.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveSweep2::classRecord =
    registeredClassById<WaveSweep2, Wave, gameclassid::WAVESWEEP2>("WaveSweep2");
const RuntimeClassRecord* WaveSweep2::getClass() const { return &classRecord; }

struct RpcWaveSweep2ShowTitle
    : RemoteCall<gameclassid::WAVESWEEP2_SHOWTITLE, &WaveSweep2::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveSweep2CreateWave
    : RemoteCall<gameclassid::WAVESWEEP2_CREATEWAVE, &WaveSweep2::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// The loops start and end 0.15 half heights above the top edge.
constexpr float TOP_REACH = 1.15f;
constexpr int LOOP_ALL = MotionSequencer::REPEAT_LOOP;
constexpr int LOOK_MODE = Vorlen::LOOK_AT_SHIP;
constexpr int SAUCER_HEADING = MotionSequencer::HEADING_BANK_QUARTER;

// Variant 0 gives Vorlens on frames 0, 2, 4 and 6 by train. Variant 1 puts a saucer wherever (g +
// j) % 4 == 0, such as members 3 and 7 of train 1, and a chick everywhere else.
Enemy* member(WaveBuilder& build, EnemyGroupTimed* train, bool bFirstVariant, int g, int j)
{
    if (bFirstVariant)
        return build.vorlen(2 * (g % 4), LOOK_MODE, train);
    if (!WaveSweep2::isSaucer(g, j))
        return build.enemy<Chick>(train);
    auto* saucer = build.enemy<UfoPilotB>(train);
    saucer->getMotionSequencer()->rpc_local_setHeadingMode(SAUCER_HEADING);
    return saucer;
}

}

WaveSweep2::WaveSweep2() { titleText = textid::WAVESWEEP2; }

void WaveSweep2::local_showTitle()
{
    Wave::local_showTitle();
    if (variant == 1)
        zoom = ZOOMED;
    showCentreSafeZone();
}

// The loop dives from the top, passes the far side at mid height, runs along
// the bottom, climbs the near side and leaves where it entered; later tracks
// start further across, swing wider and dip less deep.
WaveSweep2::TrackPoint WaveSweep2::trackPoint(int i, int n, float hw, float hh, float s, float mirror)
{
    // u runs from 0 to 1 over the trains. Train 0's loop enters at x = -hw with tangents 200 and
    // 100 (times s) and dips to -hh; train 7's enters at +hw with 100 and 200 and dips only to
    // -0.5 hh.
    float u = static_cast<float>(i) / (TRAINS - 1);
    float steep = s * (200.0f - 100.0f * u);
    float slow = s * (100.0f + 100.0f * u);
    Vector3 top{mirror * hw * (2.0f * u - 1.0f), TOP_REACH * hh, 0.0f};
    // The whole loop is built on each call and only point n is returned, so n must be below
    // TRACK_POINTS.
    const TrackPoint points[TRACK_POINTS] = {
        {top, {0.0f, -steep, 0.0f}},
        {{mirror * hw * (0.5f + 0.5f * u), 0.0f, 0.0f}, {0.0f, -slow, 0.0f}},
        {{0.0f, hh * (0.5f * u - 1.0f), 0.0f}, {-mirror * steep, 0.0f, 0.0f}},
        {{mirror * hw * (0.5f * u - 1.0f), 0.0f, 0.0f}, {0.0f, steep, 0.0f}},
        {top, {0.0f, slow, 0.0f}},
    };
    return points[n];
}

void WaveSweep2::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hw = 0.5f * build.width();
    float hh = 0.5f * build.height();
    bool bFirstVariant = variant == 0;
    // mirror negates every x coordinate and the bottom tangent, which gives the mirror-image loop.
    float mirror = bFirstVariant ? 1.0f : -1.0f;
    PathTrack* loops[TRAINS];
    for (int i = 0; i < TRAINS; ++i) {
        TrackPoint points[TRACK_POINTS];
        for (int n = 0; n < TRACK_POINTS; ++n)
            points[n] = trackPoint(i, n, hw, hh, zoom, mirror);
        loops[i] = WaveSweep1::openTrack(build, points, TRACK_POINTS);
    }
    // 0.25 laps per second is a 4 s lap; 0.125 is an 8 s lap.
    float rate = LAP_RATE[bFirstVariant ? 0 : 1];
    for (int g = 0; g < TRAINS; ++g) {
        EnemyGroupTimed* train = WaveSweep1::train(build, g);
        for (int j = 0; j < PER_TRAIN; ++j) {
            Enemy* made = member(build, train, bFirstVariant, g, j);
            // One segment on a looping sequencer makes each member lap the same track for ever.
            made->getMotionSequencer()->rpc_local_setRepeat(LOOP_ALL);
            WaveBuilder::append(made, WaveSweep1::run(loops[g], 0.0f, 1.0f, rate));
        }
    }
}

void WaveSweep2::rpc_local_showTitle() { RpcWaveSweep2ShowTitle::send(this); }
void WaveSweep2::rpc_local_createWave() { RpcWaveSweep2CreateWave::send(this); }
