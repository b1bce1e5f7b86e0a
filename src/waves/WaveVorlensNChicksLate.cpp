/*
 * Builds campaign wave 106 on the posts and entry points of wave 6, reused through
 * WaveVorlensNChicks::buildPosts and entryX. Two circle tracks turn opposite ways. The outer one
 * carries three squads of 32 chicks that visit all three riders in turn. The inner one carries
 * three squads of 10 Vorlens per post around that post's rider. Three saucer pilots, looked up by
 * class name, are fixed on each wanderer, and local_showTitle enlarges the field by ZOOMED.
 */
#include "waves/WaveVorlensNChicksLate.h"
#include "enemies/Chick.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "game/motion/MotionSequencer.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include "waves/WaveVorlensNChicks.h"
#include <numbers>

const RuntimeClassRecord WaveVorlensNChicksLate::classRecord =
    registeredClassById<WaveVorlensNChicksLate, Wave, gameclassid::WAVEVORLENSNCHICKSLATE>("WaveVorlensNChicksLate");
const RuntimeClassRecord* WaveVorlensNChicksLate::getClass() const { return &classRecord; }

struct RpcWaveVorlensNChicksLateShowTitle
    : RemoteCall<gameclassid::WAVEVORLENSNCHICKSLATE_SHOWTITLE, &WaveVorlensNChicksLate::local_showTitle,
                 RPC::RPC_LOCAL> {};
struct RpcWaveVorlensNChicksLateCreateWave
    : RemoteCall<gameclassid::WAVEVORLENSNCHICKSLATE_CREATEWAVE, &WaveVorlensNChicksLate::local_createWave,
                 RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float HALF_PI = PI * 0.5f;
// The Vorlens' circle of radius 100 and the chicks' wider one of 150 turning
// the other way, a lap in 4 s each.
constexpr float INNER_RADIUS = 100.0f;
constexpr float OUTER_RADIUS = 150.0f;
constexpr float TRACK_RATE = 0.25f;
constexpr float ENTRY_HEIGHT = 0.575f;
// 1.1 x 0.575 = 0.6325 of the height, so the Vorlens enter a little higher than the chicks and
// pilots.
constexpr float VORLEN_ENTRY_HEIGHT = 1.1f * ENTRY_HEIGHT;
constexpr double SQUAD_DELAY = 1.0;
constexpr double SQUAD_INTERVAL = 0.25;
constexpr float SPACING = 0.1f;
constexpr int CHICK_REPEAT = 2;
constexpr int BLEND = 1;
constexpr float CHICK_BLEND_RATE = 0.25f;
constexpr float CHICK_SECONDS = 5.0f;
constexpr float VORLEN_BLEND_RATE = 0.5f;
constexpr float VORLEN_SECONDS = 6.0f;
constexpr int FRAMES_PER_POST = 4;
constexpr int FRAMES_PER_SQUAD = 2;
constexpr int LOOK_MODE = 2;
constexpr int PILOT_HEADING = 1;
constexpr int PILOT_BLEND = 6;
constexpr float PILOT_BLEND_RATE = 0.5f;

using Post = WaveVorlensNChicks::Post;

// A squad of 32 chicks swarming round each post in turn, 5 s at each.
void buildChickSquad(WaveBuilder& build, EnemyGroupTimed* squad, PathTrack* circle, const Post (&posts)[WaveVorlensNChicks::POSTS])
{
    for (int c = 0; c < WaveVorlensNChicksLate::CHICKS; ++c) {
        auto* chick = build.enemy<Chick>(squad);
        // Every chick starts at x 0, whichever post it circles first.
        WaveBuilder::placeAt(chick, Vector3{0.0f, ENTRY_HEIGHT * build.height(), 0.0f}, 0.0f);
        // The repeat is set on the motion sequencer before the three track steps are appended.
        chick->getMotionSequencer()->rpc_local_setRepeat(CHICK_REPEAT);
        // One track step per post, in post order; offsets grow forward by +0.1 c, from 0 for the
        // first chick to 3.1 for the 32nd.
        for (const Post& post : posts)
            WaveBuilder::append(chick, WaveBuilder::followTrack(circle, SPACING * c, post.rider, BLEND,
                                                                CHICK_BLEND_RATE, CHICK_SECONDS));
    }
}

void addPilot(WaveBuilder& build, EnemyGroup* group, Vector3 entry, GameObject* post)
{
    Enemy* pilot = build.enemyByName(WaveVorlensNChicksLate::PILOT_CLASS, group);
    WaveBuilder::placeAt(pilot, entry, HALF_PI, PILOT_HEADING);
    WaveBuilder::append(pilot, WaveBuilder::fixed(Vector3{}, HALF_PI, post, PILOT_BLEND, PILOT_BLEND_RATE));
}

}

WaveVorlensNChicksLate::WaveVorlensNChicksLate() { titleText = textid::WAVEVORLENSNCHICKS; }

void WaveVorlensNChicksLate::local_showTitle()
{
    Wave::local_showTitle();
    // The zoom is set after the base title step has run, giving this wave its 1.5 times larger
    // field.
    zoom = ZOOMED;
}

void WaveVorlensNChicksLate::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    PathTrack* inner = build.circleTrack(INNER_RADIUS, TRACK_RATE, 0.0f);
    // The outer track has the negated rate, so it turns against the inner one, and it takes PI as
    // its last argument where the inner takes 0.
    PathTrack* outer = build.circleTrack(OUTER_RADIUS, -TRACK_RATE, PI);
    Post posts[WaveVorlensNChicks::POSTS];
    WaveVorlensNChicks::buildPosts(build, posts);

    // All three chick squads share one limited group of 1, each squad being a timed group inside
    // it.
    EnemyGroupLimited* chickSquads = build.limitedGroup(1);
    for (int g = 0; g < SQUADS; ++g)
        buildChickSquad(build, build.timedGroup(SQUAD_DELAY, SQUAD_INTERVAL, chickSquads), outer, posts);

    for (int e = 0; e < WaveVorlensNChicks::POSTS; ++e) {
        float x = WaveVorlensNChicks::entryX(build, e);
        // Frames count down from 0, by 4 per post, 2 per squad and 1 per Vorlen: post 1, squad 2,
        // Vorlen 9 gets -4 - 4 - 9 = -17.
        int base = -FRAMES_PER_POST * e;
        EnemyGroupLimited* vorlenSquads = build.limitedGroup(1);
        for (int g = 0; g < SQUADS; ++g) {
            EnemyGroupTimed* squad = build.timedGroup(SQUAD_DELAY, SQUAD_INTERVAL, vorlenSquads);
            for (int q = 0; q < VORLENS; ++q) {
                Vorlen* vorlen = build.vorlen(base - FRAMES_PER_SQUAD * g - q, LOOK_MODE, squad);
                WaveBuilder::placeAt(vorlen, Vector3{x, VORLEN_ENTRY_HEIGHT * build.height(), 0.0f}, 0.0f);
                WaveBuilder::append(vorlen, WaveBuilder::followTrack(inner, -SPACING * q, posts[e].rider, BLEND,
                                                                     VORLEN_BLEND_RATE, VORLEN_SECONDS));
            }
        }
        EnemyGroupLimited* holders = build.limitedGroup(1);
        // The three pilots of a post share a limited group of 1 and are fixed on the wanderer, not
        // the rider, like the guards of wave 6.
        for (int p = 0; p < PILOTS; ++p)
            addPilot(build, holders, Vector3{x, ENTRY_HEIGHT * build.height(), 0.0f}, posts[e].wanderer);
    }
}

void WaveVorlensNChicksLate::rpc_local_showTitle() { RpcWaveVorlensNChicksLateShowTitle::send(this); }
void WaveVorlensNChicksLate::rpc_local_createWave() { RpcWaveVorlensNChicksLateCreateWave::send(this); }
