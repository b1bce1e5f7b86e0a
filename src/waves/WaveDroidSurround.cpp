#include "waves/WaveDroidSurround.h"
#include "enemies/groups/EnemyGroup.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "text/TextIds.h"
#include "waves/DroidConvoy.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveDroidSurround::classRecord =
    registeredClassById<WaveDroidSurround, Wave, gameclassid::WAVEDROIDSURROUND>("WaveDroidSurround");
const RuntimeClassRecord* WaveDroidSurround::getClass() const { return &classRecord; }

struct RpcWaveDroidSurroundShowTitle
    : RemoteCall<gameclassid::WAVEDROIDSURROUND_SHOWTITLE, &WaveDroidSurround::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveDroidSurroundCreateWave
    : RemoteCall<gameclassid::WAVEDROIDSURROUND_CREATEWAVE, &WaveDroidSurround::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// Each track enters from one side, runs once counter-clockwise round the
// ellipse of 0.8 half extents and leaves on the far side. Points in half
// widths and half heights, tangents in units.
using TrackPoint = DroidConvoy::TrackPoint;
constexpr TrackPoint TRACK[WaveDroidSurround::TRACKS][WaveDroidSurround::TRACK_POINTS] = {
    {{-1.21f, -0.8f, 1, 0}, {0, -0.8f, 200, 0}, {0.8f, 0, 0, 200}, {0, 0.8f, -200, 0},
     {-0.8f, 0, 0, -200}, {0, -0.8f, 200, 0}, {1.21f, -0.8f, 200, 0}},
    {{0.8f, -1.265f, 0, 1}, {0.8f, 0, 0, 200}, {0, 0.8f, -200, 0}, {-0.8f, 0, 0, -200},
     {0, -0.8f, 200, 0}, {0.8f, 0, 0, 200}, {0.8f, 1.265f, 0, 200}},
    {{1.21f, 0.8f, -1, 0}, {0, 0.8f, -200, 0}, {-0.8f, 0, 0, -200}, {0, -0.8f, 200, 0},
     {0.8f, 0, 0, 200}, {0, 0.8f, -200, 0}, {-1.21f, 0.8f, -200, 0}},
    {{-0.8f, 1.265f, 0, -1}, {-0.8f, 0, 0, -200}, {0, -0.8f, 200, 0}, {0.8f, 0, 0, 200},
     {0, 0.8f, -200, 0}, {-0.8f, 0, 0, -200}, {-0.8f, -1.265f, 0, -200}},
};

// Variant 0: three convoys of 20 on tracks A to C, in turn. Variant 1: two
// passes of four convoys of 10, one on each track.
struct Layout {
    int passes;
    int convoysPerPass;
    int members;
    float spacing;
};
constexpr Layout LAYOUTS[2] = {{1, 3, 20, 0.35f}, {2, 4, 10, 0.25f}};
constexpr int KILL_THRESHOLD = 2;
// The whole track in 20 s.
constexpr float TRACK_RATE = 0.05f;

}

WaveDroidSurround::WaveDroidSurround()
{
    titleText = textid::WAVEDROIDSURROUND;
    bCleanSweep = true;
}

void WaveDroidSurround::local_showTitle()
{
    Wave::local_showTitle();
    rpc_client_createZoneSign(0.0f, 0.0f, 0.0f, SAFE_RADIUS, true);
    say(variant == 0 ? textid::BUBBLEGALAXY2 : textid::BUBBLEGALAXY7);
}

void WaveDroidSurround::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hw = 0.5f * build.width();
    float hh = 0.5f * build.height();
    PathTrack* tracks[TRACKS] = {};
    for (int k = 0; k < TRACKS; ++k)
        tracks[k] = DroidConvoy::track(build, TRACK[k], hw, hh);
    const Layout& layout = LAYOUTS[variant == 0 ? 0 : 1];
    EnemyGroupLimited* turns = build.limitedGroup(1);
    DroidConvoy::Shape shape{layout.members, layout.spacing, DroidConvoy::HEAD, DroidConvoy::HEAD};
    for (int p = 0; p < layout.passes; ++p) {
        // In variant 0 each convoy takes its own turn; in variant 1 a pass of four does.
        EnemyGroup* pass = layout.passes > 1 ? build.enemy<EnemyGroup>(turns) : turns;
        for (int k = 0; k < layout.convoysPerPass; ++k) {
            PathTrack* track = tracks[k];
            DroidConvoy::make(build, pass, KILL_THRESHOLD, shape,
                              [track] { return DroidConvoy::ride(track, TRACK_RATE); });
        }
    }
}

void WaveDroidSurround::rpc_local_showTitle() { RpcWaveDroidSurroundShowTitle::send(this); }
void WaveDroidSurround::rpc_local_createWave() { RpcWaveDroidSurroundCreateWave::send(this); }
