/*
 * Builds campaign waves 58 and 104. trackPoint yields the five points of loop k. local_createWave
 * first builds all STREAMS tracks from those points. It then gives each stream a timed group whose
 * start is delayed by FIRST_RELEASE_STEP per stream, and fills it with SHELLS_PER_STREAM coin egg
 * shells. Each shell repeats a full pass of its stream's loop followed by a rest. In variant 1 the
 * loops are mirrored, the pass rate is halved and every shell is filled by content.
 */
#include "waves/WaveCyclone.h"
#include "enemies/Chick.h"
#include "enemies/EggShellCoin.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include "waves/WaveEggshellIntroduction.h"

const RuntimeClassRecord WaveCyclone::classRecord = registeredClassById<WaveCyclone, Wave, gameclassid::WAVECYCLONE>("WaveCyclone");
const RuntimeClassRecord* WaveCyclone::getClass() const { return &classRecord; }

struct RpcWaveCycloneCreateWave
    : RemoteCall<gameclassid::WAVECYCLONE_CREATEWAVE, &WaveCyclone::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// The outer loops carry the big shells.
constexpr float SHELL_SCALE = 0.9f;
constexpr float SHELL_SCALE_FALL = 0.4f;
constexpr float SHELL_SCALE_SPREAD = 0.1f;
constexpr int NO_COIN = 0;
constexpr int LOOP_ALL = 1;
// A pass along the loop per second, by variant; then a rest above the field.
constexpr float PASS_RATE[2] = {0.25f, 0.125f};
constexpr float REST_SECONDS = 5.0f;
constexpr int CONTENT_HEADING = 1;
constexpr int LOOK_MODE = 2;
constexpr int VORLEN_FRAME = 12;
constexpr int GUNNER_FRAME = 0;
// Of each stream's ten shells the first three hold chicks, the next three
// Vorlens and the rest gunners.
constexpr int CHICK_SHELLS = 3;
constexpr int VORLEN_SHELLS = 6;

// The bounds are indices, not counts: j 0–2 gives chicks, j 3–5 Vorlens, and j 6–9 gunners.
Enemy* content(WaveBuilder& build, int j)
{
    if (j < CHICK_SHELLS)
        return build.held<Chick>();
    if (j < VORLEN_SHELLS) {
        auto* vorlen = build.held<Vorlen>();
        vorlen->rpc_local_setLookMode(LOOK_MODE);
        vorlen->rpc_local_setSkinStyle(0, VORLEN_FRAME);
        return vorlen;
    }
    auto* gunner = build.held<VorlenGunner>();
    gunner->rpc_local_setLookMode(LOOK_MODE);
    gunner->rpc_local_setSkinStyle(1, GUNNER_FRAME);
    return gunner;
}

}

WaveCyclone::WaveCyclone() { titleText = textid::WAVECYCLONE; }

WaveCyclone::TrackPoint WaveCyclone::trackPoint(int k, int n, float hw, float hh, float mirror)
{
    // t = k / 7 runs from 0 to 1. The top point moves from x −hw (k = 0) to 0 (k = 7), 1.15
    // half-heights up. The side point moves from 0.5hw to hw, and the centre point from hh/2 up to
    // hh. Inner loops (small k) therefore dip deepest.
    float t = static_cast<float>(k) / (STREAMS - 1);
    Vector3 top{mirror * hw * (t - 1.0f), 1.15f * hh, 0.0f};
    Vector3 side{mirror * hw * (0.5f + 0.5f * t), 0.0f, 0.0f};
    Vector3 sideTangent{0.0f, -(100.0f + 100.0f * t), 0.0f};
    // Points 1 and 3 coincide, so the path goes down to the side, over to the centre and back.
    // Point 4 repeats the top with the y tangent reversed, returning to where it started. The top
    // tangent's size runs from 400 at k = 0 to 100 at k = 7.
    const TrackPoint points[TRACK_POINTS] = {
        {top, {0.0f, -(400.0f - 300.0f * t), 0.0f}},
        {side, sideTangent},
        {{0.0f, hh * (0.5f + 0.5f * t), 0.0f}, {mirror * (100.0f + 100.0f * t), 0.0f, 0.0f}},
        {side, sideTangent},
        {top, {0.0f, 400.0f - 300.0f * t, 0.0f}},
    };
    // n must be in 0 to TRACK_POINTS − 1; no check is made.
    return points[n];
}

void WaveCyclone::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    // Any variant other than 1 is treated as 0, which keeps PASS_RATE[v] in range.
    int v = variant == 1 ? 1 : 0;
    float mirror = v == 1 ? -1.0f : 1.0f;
    float hw = 0.5f * build.width();
    float hh = 0.5f * build.height();
    NetRandom& random = theRole()->random;
    PathTrack* loops[STREAMS];
    for (int k = 0; k < STREAMS; ++k) {
        loops[k] = build.track(0, 0.0f, 0.0f);
        for (int n = 0; n < TRACK_POINTS; ++n) {
            TrackPoint p = trackPoint(k, n, hw, hh, mirror);
            loops[k]->rpc_local_addPoint(p.point, p.tangent);
        }
    }
    for (int g = 0; g < STREAMS; ++g) {
        // Stream g starts 0.75g s in; the last stream starts at 5.25 s.
        EnemyGroupTimed* stream = build.timedGroup(FIRST_RELEASE_STEP * g, RELEASE_INTERVAL);
        float u = static_cast<float>(g) / (STREAMS - 1);
        for (int j = 0; j < SHELLS_PER_STREAM; ++j) {
            // Scale is 0.9 − 0.4u plus random.getF(0.1): about 0.9 for the first stream and about
            // 0.5 for the last.
            float scale = SHELL_SCALE - SHELL_SCALE_FALL * u + random.getF(SHELL_SCALE_SPREAD);
            auto* shell = build.eggShell<EggShellCoin>(scale, NO_COIN, stream);
            shell->getMotionSequencer()->rpc_local_setRepeat(LOOP_ALL);
            if (v == 1)
                WaveEggshellIntroduction::fillShell(shell, content(build, j), CONTENT_HEADING);
            // A full pass from 0 to 1 with easing 0 at the variant's rate, then a 5 s rest. The
            // shell's sequencer was set to LOOP_ALL above.
            WaveBuilder::append(shell, WaveBuilder::trackEased(loops[g], 0.0f, 1.0f, 0, PASS_RATE[v]));
            WaveBuilder::append(shell, WaveBuilder::wait(REST_SECONDS));
        }
    }
}

void WaveCyclone::rpc_local_createWave() { RpcWaveCycloneCreateWave::send(this); }
