/*
 * Builds the apple core fight around one enemy group that starts 1.5 field widths to the right and
 * glides to STOP_INSET zoomed units short of the right edge. Eight rings shrink from OUTER_RADIUS
 * to INNER_RADIUS of the field width and widen from a quarter circle to a whole one. Each ring
 * gets its own looping path track, turning in the opposite sense to its neighbours, and barriers
 * spread evenly along it, moving relative to the group. The boss itself is made directly and sits
 * at the group's origin. The look applies zoom 2 and a rightward scroll and leaves the music as it
 * is.
 */
#include "waves/WaveBossAppleCore.h"
#include "bosses/BossAppleCore.h"
#include "enemies/Barrier.h"
#include "enemies/groups/EnemyGroup.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/RuntimeClassManager.h"
#include "game/GameClassIdsPlanetsSixToEight.h"
#include "game/GameController.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord WaveBossAppleCore::classRecord =
    registeredClassById<WaveBossAppleCore, Wave, gameclassid::WAVEBOSSAPPLECORE>("WaveBossAppleCore");
const RuntimeClassRecord* WaveBossAppleCore::getClass() const { return &classRecord; }

// Bind this class's remote-call ids to local_showTitle and local_createWave.
struct RpcWaveBossAppleCoreShowTitle
    : RemoteCall<gameclassid::WAVEBOSSAPPLECORE_SHOWTITLE, &WaveBossAppleCore::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveBossAppleCoreCreateWave
    : RemoteCall<gameclassid::WAVEBOSSAPPLECORE_CREATEWAVE, &WaveBossAppleCore::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The group waits one and a half field widths to the right and glides in to
// 50 zoomed units short of the right edge.
constexpr float START_X = 1.5f;
constexpr float STOP_INSET = 50.0f;
constexpr int GLIDE_EASING = 3;
constexpr int HEADING_FIXED = 0;
constexpr float GLIDE_RATE = 0.1f;
// The rings: from 0.75 field widths to a sixteenth, the outer one a quarter
// circle facing left, the inner one whole; they turn a tenth of their arc a
// second, alternately one way and the other.
constexpr float OUTER_RADIUS = 0.75f;
constexpr float INNER_RADIUS = 1.0f / 16.0f;
constexpr float TURN_RATE = 0.1f;
constexpr float TANGENT_DIVISOR = 17.5f;
constexpr int CURVE = 0;
// A barrier for every 100 zoomed units of arc.
constexpr float BARRIER_SPACING = 100.0f;
constexpr float BARRIER_HIT_POINTS = 1.0f;
constexpr float BARRIER_SCALE_OUTER = 0.75f;
constexpr float BARRIER_SCALE_GAIN = 0.25f;
constexpr float BARRIER_BEND_OUTER = PI / 16.0f;
constexpr float BARRIER_BEND_GAIN = 7.0f * PI / 16.0f;
constexpr float BARRIER_ANGLE = -PI / 2.0f;

// Barrier k of a ring takes entry k mod 6, so the kinds run 1, 2, 3, apple core, 3, 2 and then
// repeat from Barrier1.
constexpr const char* BARRIER_CLASSES[] = {"Barrier1", "Barrier2", "Barrier3", "BarrierApplecore", "Barrier3",
                                           "Barrier2"};

// 0 for the outermost ring and 1 for ring 7; i is converted to float first, so the division is not
// integral.
float ringFraction(int i) { return static_cast<float>(i) / (WaveBossAppleCore::RINGS - 1); }

}

WaveBossAppleCore::WaveBossAppleCore()
{
    titleText = textid::WAVEBOSSAPPLECORE;
    bCleanSweep = true;
}

// Music stays unchanged; zoom ZOOMED and scroll angle RIGHTWARDS replace the base's.
WaveBoss::Look WaveBossAppleCore::look() const { return {MUSIC_NONE, ZOOMED, RIGHTWARDS}; }

void WaveBossAppleCore::local_showTitle() { WaveBoss::local_showTitle(); }

// Radius moves linearly from 0.75w to w/16, the start angle from 3π/4 to 0 and the end angle from
// 5π/4 to 2π; ring 0 on w = 1000 is radius 750 over π/2, an arc of about 1178.1 units.
WaveBossAppleCore::Ring WaveBossAppleCore::ringOf(int i, float w)
{
    float t = ringFraction(i);
    return {OUTER_RADIUS * w + (w * INNER_RADIUS - OUTER_RADIUS * w) * t, 3.0f * PI / 4.0f * (1.0f - t),
            5.0f * PI / 4.0f + 3.0f * PI / 4.0f * t};
}

// Rounds down: ring 0 on w = 1000 at zoom 2 gives floor(1178.1 / 200) = 5; ring 7 (radius 62.5,
// arc about 392.7) gives 1, and an arc shorter than one spacing gives none.
int WaveBossAppleCore::barriersOn(const Ring& ring, float zoom)
{
    return static_cast<int>(std::floor(ring.arcLength() / (BARRIER_SPACING * zoom)));
}

const char* WaveBossAppleCore::barrierClass(int k)
{
    // The modulo keeps any non-negative k inside the table.
    return BARRIER_CLASSES[k % static_cast<int>(std::size(BARRIER_CLASSES))];
}

void WaveBossAppleCore::local_createWave()
{
    GameController& gc = controller("WaveBossAppleCore::local_createWave");
    if (!gc.enemyLayer)
        return;
    WaveBuilder build(gc);
    float w = build.width();
    // The wave's zoom field, which holds ZOOMED once the look has been applied, so barrier count,
    // scale and the glide stop follow it.
    float z = zoom;

    auto* core = build.enemy<EnemyGroup>();
    // The group keeps its angle, so that the rings open towards the player.
    WaveBuilder::placeAt(core, Vector3{START_X * w, 0.0f, 0.0f}, 0.0f, HEADING_FIXED);
    // Glides from the start point to w/2 - STOP_INSET·z on the centre line.
    WaveBuilder::append(core, WaveBuilder::fixed(Vector3{w / 2.0f - STOP_INSET * z, 0.0f, 0.0f}, 0.0f, nullptr,
                                                 GLIDE_EASING, GLIDE_RATE));

    for (int i = 0; i < RINGS; ++i) {
        float t = ringFraction(i);
        // Even rings turn at +TURN_RATE, odd rings at -TURN_RATE.
        float direction = i % 2 == 0 ? 1.0f : -1.0f;
        Ring ring = ringOf(i, w);
        PathTrack* track = build.track(CURVE, direction * TURN_RATE, 0.0f);
        track->rpc_local_setLooping(true);
        // Longer rings get proportionally longer control tangents: arc length over 17.5.
        float tangent = ring.arcLength() / TANGENT_DIVISOR;
        for (int j = 0; j < RING_POINTS; ++j) {
            // Samples RING_POINTS angles with both ends included, so a whole ring's first and last
            // points coincide at 0 and 2π; each tangent points a quarter turn counter-clockwise
            // from its radius.
            float a = ring.from + (ring.to - ring.from) * static_cast<float>(j) / (RING_POINTS - 1);
            track->rpc_local_addPoint(Vector3{ring.radius * std::cos(a), ring.radius * std::sin(a), 0.0f},
                                      Vector3{tangent * std::cos(a + PI / 2.0f), tangent * std::sin(a + PI / 2.0f),
                                              0.0f});
        }
        int n = barriersOn(ring, z);
        for (int k = 0; k < n; ++k) {
            // A code name with no registered class skips that barrier, leaving a gap, while the
            // others keep their k/n positions.
            const RuntimeClassRecord* kind = RuntimeClassManager::getInstance().findByCodeName(barrierClass(k));
            auto* barrier = kind ? kind->create<Barrier>() : nullptr;
            if (!barrier)
                continue;
            theRole()->registerObject(barrier, 0);
            // Scale grows from 0.75z on the outer ring to z on the inner (1.5 to 2.0 at zoom 2),
            // and BARRIER_BEND from π/16 to π/2 with the square of t.
            barrier->rpc_local_construct(nullptr, BARRIER_HIT_POINTS, (BARRIER_SCALE_OUTER + BARRIER_SCALE_GAIN * t) * z,
                                         BARRIER_BEND_OUTER + BARRIER_BEND_GAIN * t * t, BARRIER_ANGLE);
            barrier->rpc_netPostReplicate();
            barrier->rpc_local_onLoaded();
            // Membership comes before the motion, so the barrier already belongs to the group its
            // track motion refers to.
            core->rpc_local_addMember(barrier);
            barrier->rpc_local_setNonEssential();
            // Offset k/n spreads the ring's barriers evenly along the looping track, which follows
            // the group.
            WaveBuilder::append(barrier, WaveBuilder::followTrack(track, static_cast<float>(k) / static_cast<float>(n),
                                                                  core, 0, 0.0f));
        }
    }

    // Not made through WaveBoss::make, so it joins the group only and is never added to the enemy
    // layer directly.
    auto* boss = new BossAppleCore;
    theRole()->registerObject(boss, 0);
    boss->rpc_local_construct();
    boss->rpc_netPostReplicate();
    boss->rpc_local_onLoaded();
    core->rpc_local_addMember(boss);
    // Placed at the group's origin; passing the group makes the position relative to it.
    WaveBuilder::placeAt(boss, Vector3{}, 0.0f, -1, core);
}

// Send the remote calls bound above.
void WaveBossAppleCore::rpc_local_showTitle() { RpcWaveBossAppleCoreShowTitle::send(this); }
void WaveBossAppleCore::rpc_local_createWave() { RpcWaveBossAppleCoreCreateWave::send(this); }
