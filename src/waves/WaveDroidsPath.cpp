/*
 * Builds one track from TRACK, mirrored left to right in variant 1, and sends CONVOYS convoys
 * along it. Every convoy joins a single limited group built with a limit of 1, and each convoy
 * takes KILL_THRESHOLD kills. The variant chooses the end droids: heads at both ends in variant 0,
 * a gunner at the back in variant 1, and gunners at both ends in variant 2.
 */
#include "waves/WaveDroidsPath.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "text/TextIds.h"
#include "waves/DroidConvoy.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveDroidsPath::classRecord =
    registeredClassById<WaveDroidsPath, Wave, gameclassid::WAVEDROIDSPATH>("WaveDroidsPath");
const RuntimeClassRecord* WaveDroidsPath::getClass() const { return &classRecord; }

struct RpcWaveDroidsPathShowTitle
    : RemoteCall<gameclassid::WAVEDROIDSPATH_SHOWTITLE, &WaveDroidsPath::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveDroidsPathCreateWave
    : RemoteCall<gameclassid::WAVEDROIDSPATH_CREATEWAVE, &WaveDroidsPath::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// The track in half widths (times the side b) and half heights, tangents in
// units: up from below the middle, over the top and down the other side.
constexpr DroidConvoy::TrackPoint TRACK[] = {
    {0.0f, -1.265f, 0, 400}, {0.8f, 0.0f, 0, 200},       {0.0f, 0.5f, 0, -300},
    {-0.8f, 0.0f, 0, -300},  {-0.8f, -1.265f, 0, -1},
};
// Passed to DroidConvoy::make for every convoy.
constexpr int KILL_THRESHOLD = 2;
// The whole track in 10 s.
constexpr float TRACK_RATE = 0.1f;
// The variant the campaign never sets, with a gunner at both ends.
constexpr int BOTH_GUNNERS = 2;

}

WaveDroidsPath::WaveDroidsPath()
{
    titleText = textid::WAVEDROIDSPATH;
    bCleanSweep = true;
}

void WaveDroidsPath::local_showTitle()
{
    Wave::local_showTitle();
    // The low danger zone is shown in every variant; the speech line depends on whether the
    // variant is 0.
    showLowDangerZone(DANGER_RADIUS);
    say(variant == 0 ? textid::BUBBLEGALAXY4 : textid::BUBBLEGALAXY8);
}

void WaveDroidsPath::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hw = 0.5f * build.width();
    float hh = 0.5f * build.height();
    // b = -1 flips the track's x values in any variant other than 0, so the loop bends the other
    // way.
    float b = variant == 0 ? 1.0f : -1.0f;
    PathTrack* track = DroidConvoy::track(build, TRACK, hw, hh, b);

    // The front is a gunner only in variant 2; the back is a gunner in every variant except 0.
    DroidConvoy::Shape shape{MEMBERS, SPACING, variant == BOTH_GUNNERS ? DroidConvoy::GUNNER : DroidConvoy::HEAD,
                             variant == 0 ? DroidConvoy::HEAD : DroidConvoy::GUNNER};
    EnemyGroupLimited* turns = build.limitedGroup(1);
    // The lambda copies the track pointer, so every convoy rides the same track at the same rate.
    for (int c = 0; c < CONVOYS; ++c)
        DroidConvoy::make(build, turns, KILL_THRESHOLD, shape,
                          [track] { return DroidConvoy::ride(track, TRACK_RATE); });
}

void WaveDroidsPath::rpc_local_showTitle() { RpcWaveDroidsPathShowTitle::send(this); }
void WaveDroidsPath::rpc_local_createWave() { RpcWaveDroidsPathCreateWave::send(this); }
