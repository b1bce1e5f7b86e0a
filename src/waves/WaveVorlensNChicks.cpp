/*
 * Builds campaign wave 6 through a WaveBuilder made from the current GameController, and does
 * nothing if there is no controller or enemy layer. buildPosts makes three wandering anchors, each
 * carrying a rider anchor. entryX gives the x where each post's enemies start. Both are static so
 * the late wave can reuse the same posts. local_createWave puts a queue of four chicks on one
 * shared circle track around each rider, and four Vorlens in one limited group on each wanderer.
 */
#include "waves/WaveVorlensNChicks.h"
#include "enemies/Chick.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <numbers>

const RuntimeClassRecord WaveVorlensNChicks::classRecord =
    registeredClassById<WaveVorlensNChicks, Wave, gameclassid::WAVEVORLENSNCHICKS>("WaveVorlensNChicks");
const RuntimeClassRecord* WaveVorlensNChicks::getClass() const { return &classRecord; }

struct RpcWaveVorlensNChicksCreateWave
    : RemoteCall<gameclassid::WAVEVORLENSNCHICKS_CREATEWAVE, &WaveVorlensNChicks::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float HALF_PI = std::numbers::pi_v<float> * 0.5f;
// Posts at a quarter width left and right of the middle, wandering half a
// half-width across and from 0.8 above to 0.2 below the middle.
constexpr float POST_SPAN = 0.25f;
constexpr float WANDER_HALF_WIDTH = 0.25f;
constexpr float WANDER_TOP = 0.8f;
constexpr float WANDER_BOTTOM = -0.2f;
constexpr int RIDER_HEADING = 0;
constexpr float ENTRY_HEIGHT = 0.575f;
// The chicks' circle: radius 60, one lap in 2 s.
constexpr float CIRCLE_RADIUS = 60.0f;
constexpr float CIRCLE_RATE = 0.5f;
constexpr double CHICK_DELAY = 1.0;
constexpr double CHICK_INTERVAL = 0.25;
constexpr float CHICK_SPACING = 0.1f;
constexpr int CHICK_BLEND = 1;
constexpr float CHICK_BLEND_RATE = 0.5f;
constexpr float CHICK_SECONDS = 6.0f;
constexpr int GUARD_FRAMES[WaveVorlensNChicks::GUARDS] = {12, 16, 20, 24};
constexpr int LOOK_MODE = 2;
constexpr int GUARD_HEADING = 1;
constexpr int GUARD_BLEND = 6;
constexpr float GUARD_BLEND_RATE = 0.5f;

}

WaveVorlensNChicks::WaveVorlensNChicks() { titleText = textid::WAVEVORLENSNCHICKS; }

void WaveVorlensNChicks::buildPosts(WaveBuilder& build, Post (&posts)[POSTS])
{
    float halfWidth = build.width() * 0.5f;
    for (int e = 0; e < POSTS; ++e) {
        Post& post = posts[e];
        // The x steps by a quarter width from -0.25 w, so for w = 800 the posts sit at -200, 0 and
        // 200.
        post.x = -POST_SPAN * build.width() + 0.5f * build.width() * static_cast<float>(e) / 2.0f;
        // middle is x over the half width (-0.5, 0 and 0.5), and each wanderer's horizontal bounds
        // run a quarter either side of it, e.g. -0.75 to -0.25 for the left post.
        float middle = post.x / halfWidth;
        post.wanderer = build.wanderer(Vector3{post.x, 0.0f, 0.0f}, middle - WANDER_HALF_WIDTH, WANDER_TOP,
                                       middle + WANDER_HALF_WIDTH, WANDER_BOTTOM);
        post.rider = build.anchor();
        // The rider gets a zero position and the wanderer as its last argument; the chicks circle
        // the rider, not the wanderer.
        WaveBuilder::placeAt(post.rider, Vector3{}, 0.0f, RIDER_HEADING, post.wanderer);
    }
}

float WaveVorlensNChicks::entryX(const WaveBuilder& build, int post)
{
    // Entries are half a width apart from the left edge: -400, 0 and 400 for a width of 800.
    return -build.width() * 0.5f + build.width() * static_cast<float>(post) / 2.0f;
}

void WaveVorlensNChicks::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    // One circle track serves the chicks of all three posts; each chick follows it around its own
    // post's rider.
    PathTrack* circle = build.circleTrack(CIRCLE_RADIUS, CIRCLE_RATE, 0.0f);
    Post posts[POSTS];
    buildPosts(build, posts);
    for (int e = 0; e < POSTS; ++e) {
        Vector3 entry{entryX(build, e), ENTRY_HEIGHT * build.height(), 0.0f};
        // Each post's chicks get their own timed group (delay 1.0, interval 0.25) inside a new
        // limited group of 1.
        EnemyGroupTimed* chicks = build.timedGroup(CHICK_DELAY, CHICK_INTERVAL, build.limitedGroup(1));
        for (int c = 0; c < CHICKS; ++c) {
            auto* chick = build.enemy<Chick>(chicks);
            WaveBuilder::placeAt(chick, entry, 0.0f);
            // Chick c is offset by -0.1 c along the circle, from 0 for the first to -0.3 for the
            // fourth, so the four do not share one point.
            WaveBuilder::append(chick, WaveBuilder::followTrack(circle, -CHICK_SPACING * c, posts[e].rider, CHICK_BLEND,
                                                                CHICK_BLEND_RATE, CHICK_SECONDS));
        }
        EnemyGroupLimited* guards = build.limitedGroup(1);
        // The guards differ only in frame, 12 to 24 in steps of 4, and share one limited group of
        // 1 per post, matching the header's one Vorlen at a time.
        for (int frame : GUARD_FRAMES) {
            Vorlen* guard = build.vorlen(frame, LOOK_MODE, guards);
            WaveBuilder::placeAt(guard, entry, HALF_PI, GUARD_HEADING);
            WaveBuilder::append(guard, WaveBuilder::fixed(Vector3{}, HALF_PI, posts[e].wanderer, GUARD_BLEND,
                                                          GUARD_BLEND_RATE));
        }
    }
}

void WaveVorlensNChicks::rpc_local_createWave() { RpcWaveVorlensNChicksCreateWave::send(this); }
