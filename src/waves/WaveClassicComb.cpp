/*
 * Builds campaign wave 26. local_createWave first makes one closed comb-shaped PathTrack with
 * buildComb, then a timed group created with a 0.1 interval, then RIDERS enemies in that group.
 * The enemies are placed at one common entry point and each follows the comb from its own fraction
 * of the loop. Every PILOT_EVERY-th rider is created from the class registered as PILOT_CLASS, and
 * the rest are Chick. rpc_local_createWave sends the RPC that runs local_createWave.
 */
#include "waves/WaveClassicComb.h"
#include "enemies/Chick.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveClassicComb::classRecord =
    registeredClassById<WaveClassicComb, Wave, gameclassid::WAVECLASSICCOMB>("WaveClassicComb");
const RuntimeClassRecord* WaveClassicComb::getClass() const { return &classRecord; }

struct RpcWaveClassicCombCreateWave
    : RemoteCall<gameclassid::WAVECLASSICCOMB_CREATEWAVE, &WaveClassicComb::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// The loop: along the top from right to left, back through six teeth, each
// a tooth's width (600 / 11) wide, hanging from 195.45 down to -50.
constexpr int MIXED_STYLE = 2;
constexpr float TRACK_RATE = 0.01f;
constexpr float HALF_SPAN = 300.0f;
constexpr float TOP = 250.0f;
// 600 / 11 ≈ 54.55, so TOOTH_TOP comes to 250 − 54.55 = 195.45.
constexpr float TOOTH = 600.0f / 11.0f;
constexpr float TOOTH_TOP = TOP - TOOTH;
constexpr float TOOTH_BOTTOM = -50.0f;
constexpr int TEETH = 6;
constexpr double RELEASE_INTERVAL = 0.1;
constexpr float ENTRY_HEIGHT = 0.575f;
constexpr int PILOT_HEADING = 2;
constexpr int CHICK_HEADING = 1;
constexpr int RIDE_BLEND = 6;
constexpr float RIDE_BLEND_RATE = 0.5f;

PathTrack* buildComb(WaveBuilder& build)
{
    PathTrack* comb = build.track(MIXED_STYLE, TRACK_RATE, 0.0f);
    // The loop starts at the top right (300, 250) and runs to the top left (−300, 250). The teeth
    // are then added from left to right, and rpc_local_close joins the last tooth back to this
    // first point.
    comb->rpc_local_addPoint(Vector3{HALF_SPAN, TOP, 0.0f}, Vector3{0.0f, 100.0f, 0.0f});
    comb->rpc_local_addPoint(Vector3{-HALF_SPAN, TOP, 0.0f}, Vector3{0.0f, -100.0f, 0.0f});
    for (int t = 0; t < TEETH; ++t) {
        // Each tooth starts two tooth-widths after the last, leaving a gap of one width. t = 0
        // gives c = −300. t = 5 gives 10 × 54.55 − 300 = 245.45, so that tooth's right edge c +
        // TOOTH lands on exactly 300, the loop's right end.
        float c = static_cast<float>(2 * t) * TOOTH - HALF_SPAN;
        comb->rpc_local_addPoint(Vector3{c, TOOTH_TOP, 0.0f}, Vector3{0.0f, -30.0f, 0.0f});
        comb->rpc_local_addPoint(Vector3{c, TOOTH_BOTTOM, 0.0f}, Vector3{30.0f, -30.0f, 0.0f});
        comb->rpc_local_addPoint(Vector3{c + TOOTH, TOOTH_BOTTOM, 0.0f}, Vector3{30.0f, 30.0f, 0.0f});
        comb->rpc_local_addPoint(Vector3{c + TOOTH, TOOTH_TOP, 0.0f}, Vector3{0.0f, 30.0f, 0.0f});
    }
    comb->rpc_local_close();
    return comb;
}

}

WaveClassicComb::WaveClassicComb() { titleText = textid::WAVECLASSICCOMB; }

void WaveClassicComb::local_createWave()
{
    GameController* gc = GameController::current();
    // Without a controller or an enemy layer the wave builds nothing.
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    PathTrack* comb = buildComb(build);
    EnemyGroupTimed* release = build.timedGroup(0.0, RELEASE_INTERVAL);
    for (int n = 0; n < RIDERS; ++n) {
        // n = 0, 8, …, 56 are pilots, so 8 of the 64 riders are pilots and 56 are chicks.
        bool bPilot = n % PILOT_EVERY == 0;
        Enemy* rider = bPilot ? build.enemyByName(PILOT_CLASS, release) : build.enemy<Chick>(release);
        WaveBuilder::placeAt(rider, Vector3{0.0f, ENTRY_HEIGHT * build.height(), TOOTH_TOP}, 0.0f,
                             bPilot ? PILOT_HEADING : CHICK_HEADING);
        // The start fraction n / RIDERS spreads the riders evenly round the loop. For example, n =
        // 32 starts at 0.5, halfway round. The cast avoids integer division, which would give 0
        // for every n.
        WaveBuilder::append(rider, WaveBuilder::followTrack(comb, static_cast<float>(n) / RIDERS, nullptr, RIDE_BLEND,
                                                            RIDE_BLEND_RATE));
    }
}

void WaveClassicComb::rpc_local_createWave() { RpcWaveClassicCombCreateWave::send(this); }
