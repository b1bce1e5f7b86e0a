/*
 * Builds two mirrored circuits, one per side of the field, each with a circle track and three
 * anchor posts. Two rounds of squads per side then run through them. Every squad is a timed group
 * releasing its members 0.25 s apart, and all squads share one limited group whose limit is
 * ACTIVE_SQUADS. Each member starts outside its side of the field and follows the loop track
 * around every post on that side in turn. It then blends to the matching point past the opposite
 * edge and is removed. The constructor sets the title text and bCleanSweep.
 */
#include "waves/WaveCircus.h"
#include "enemies/Chick.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <array>
#include <cmath>
#include <numbers>

const RuntimeClassRecord WaveCircus::classRecord = registeredClassById<WaveCircus, Wave, gameclassid::WAVECIRCUS>("WaveCircus");
const RuntimeClassRecord* WaveCircus::getClass() const { return &classRecord; }

struct RpcWaveCircusCreateWave
    : RemoteCall<gameclassid::WAVECIRCUS_CREATEWAVE, &WaveCircus::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float LOOP_RADIUS = 100.0f;
constexpr float LOOP_RATE = 0.4f;
constexpr float POST_HEIGHT = 0.125f;
constexpr float POST_SWING = 100.0f;
constexpr int ACTIVE_SQUADS = 2;
constexpr double SQUAD_INTERVAL = 0.25;
// The squads enter and leave 1.1 half-widths out, 100 off the middle.
constexpr float SIDE_OUT = 1.1f * 0.5f;
constexpr float SIDE_DROP = 100.0f;
constexpr float SQUAD_SPACING = 0.1f;
constexpr int LEADER_FRAME = 0;
constexpr int LOOK_MODE = 2;
constexpr int BLEND = 1;
constexpr float BLEND_RATE = 0.3f;
constexpr float LEG_SECONDS = 4.0f;

}

WaveCircus::WaveCircus()
{
    titleText = textid::WAVECIRCUS;
    bCleanSweep = true;
}

void WaveCircus::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float w = build.width();
    float h = build.height();
    PathTrack* loops[2];
    std::array<FormationAnchor*, POSTS> posts[2];
    for (int side = 0; side < 2; ++side) {
        float x = side == 0 ? 1.0f : -1.0f;
        // Side 0 turns at +0.4 with phase 0, and side 1 turns at -0.4 with phase π, so the two
        // loops mirror each other.
        loops[side] = build.circleTrack(LOOP_RADIUS, LOOP_RATE * x, side == 0 ? 0.0f : PI);
        for (int k = 0; k < POSTS; ++k) {
            posts[side][k] = build.anchor();
            // Posts sit at x = -0.25w, 0 and +0.25w for side 0, mirrored for side 1. Their y is
            // 0.125h ± 100, with cos((k + side)π) alternating the sign. Side 0 gets +100, -100,
            // +100 and side 1 the reverse.
            Vector3 at{(-0.25f * w + 0.5f * w * static_cast<float>(k) / 2.0f) * x,
                       POST_HEIGHT * h + POST_SWING * std::cos(static_cast<float>(k + side) * PI), 0.0f};
            WaveBuilder::placeAt(posts[side][k], at, 0.0f);
        }
    }

    // Every squad is made a child of this one group, so the squad limit applies across both sides
    // and all rounds.
    EnemyGroupLimited* pairs = build.limitedGroup(ACTIVE_SQUADS);
    for (int round = 0; round < ROUNDS; ++round)
        for (int side = 0; side < 2; ++side) {
            float x = side == 0 ? 1.0f : -1.0f;
            EnemyGroupTimed* squad = build.timedGroup(0.0, SQUAD_INTERVAL, pairs);
            // The squad size is MIN_SQUAD plus a draw from getI(SQUAD_SPREAD), so a draw of 0
            // gives an 8-member squad.
            int size = static_cast<int>(theRole()->random.getI(SQUAD_SPREAD)) + MIN_SQUAD;
            for (int q = 0; q < size; ++q) {
                // Only the first member of a squad is a Vorlen; every other member is a chick.
                Enemy* member = q == 0 ? static_cast<Enemy*>(build.vorlen(LEADER_FRAME, LOOK_MODE, squad))
                                       : build.enemy<Chick>(squad);
                // x is +1 for side 0 and -1 for side 1. Side 0 members start at (-0.55w, -100),
                // and side 1 members at (+0.55w, +100).
                WaveBuilder::placeAt(member, Vector3{-SIDE_OUT * x * w, -SIDE_DROP * x, 0.0f}, 0.0f);
                // One followTrack leg is added per post, in post order. Each member is offset
                // along the track by -0.1 * q * x, so members trail one another on the same loop.
                for (FormationAnchor* post : posts[side])
                    WaveBuilder::append(member, WaveBuilder::followTrack(loops[side], -SQUAD_SPACING * q * x, post,
                                                                         BLEND, BLEND_RATE, LEG_SECONDS));
                // The exit point is the start point with x negated, for example (+0.55w, -100) for
                // side 0. It is given no parent, and removal follows once it is reached.
                WaveBuilder::append(member, WaveBuilder::fixed(Vector3{SIDE_OUT * x * w, -SIDE_DROP * x, 0.0f}, 0.0f,
                                                               nullptr, BLEND, BLEND_RATE, LEG_SECONDS));
                WaveBuilder::append(member, WaveBuilder::remove());
            }
        }
}

void WaveCircus::rpc_local_createWave() { RpcWaveCircusCreateWave::send(this); }
