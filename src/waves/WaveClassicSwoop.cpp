/*
 * Builds campaign wave 41 around one swaying leader. Each of the eight columns gets a limited
 * group created with 1. Into it go two squads, the chicks' first and then the Vorlens'. A squad is
 * a plain EnemyGroup holding a timed group with a 0.5 s interval. Each chick and its Vorlen share
 * one place. Both fly the same swoopIn path there, then hold that place relative to the leader.
 */
#include "waves/WaveClassicSwoop.h"
#include "enemies/Chick.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <numbers>

const RuntimeClassRecord WaveClassicSwoop::classRecord =
    registeredClassById<WaveClassicSwoop, Wave, gameclassid::WAVECLASSICSWOOP>("WaveClassicSwoop");
const RuntimeClassRecord* WaveClassicSwoop::getClass() const { return &classRecord; }

struct RpcWaveClassicSwoopCreateWave
    : RemoteCall<gameclassid::WAVECLASSICSWOOP_CREATEWAVE, &WaveClassicSwoop::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float HALF_PI = std::numbers::pi_v<float> * 0.5f;
constexpr float COLUMN_SPAN = 500.0f;
constexpr float TOP_PLACE = 220.0f;
constexpr float PLACE_SPAN = 250.0f;
constexpr double RELEASE_INTERVAL = 0.5;
constexpr float ENTRY_HEIGHT = 0.575f;
constexpr float ENTRY_SPEED = 0.2f;
constexpr float ENTRY_SECONDS = 3.0f;
constexpr int HOLD_BLEND = 6;
constexpr float HOLD_BLEND_RATE = 0.5f;
constexpr int FIRST_VORLEN_FRAME = 28;
constexpr int LOOK_MODE = 2;

// A squad: a plain group holding a group that releases its five one by one.
EnemyGroupTimed* squad(WaveBuilder& build, EnemyGroupLimited* column)
{
    // The holder goes into the column's limited group, and the timed group goes inside the holder.
    // The column therefore holds the holder, not the timed group itself.
    auto* holder = build.enemy<EnemyGroup>(column);
    return build.timedGroup(0.0, RELEASE_INTERVAL, holder);
}

// In from the top, a swoop below the middle of the field, up to the place.
void swoopIn(WaveBuilder& build, Enemy* enemy, float t, Vector3 place, FormationAnchor* leader)
{
    float w = build.width();
    float h = build.height();
    // The start x runs from −w/8 for t = 0 to +w/8 for t = 1. The dip point at −0.25h runs from
    // −w/4 to +w/4, with a sideways tangent from −200 to +200. For example, with w = 800, column 0
    // starts at x −100 and dips at x −200.
    MotionBezier* path = WaveBuilder::bezier(Vector3{-0.125f * w + 0.25f * w * t, ENTRY_HEIGHT * h, 0.0f},
                                             Vector3{0.0f, -100.0f, 0.0f},
                                             Vector3{-0.25f * w + 0.5f * w * t, -0.25f * h, 0.0f},
                                             Vector3{400.0f * t - 200.0f, 0.0f, 0.0f}, ENTRY_SPEED, ENTRY_SECONDS);
    // A third point ends the curve at the place, arriving with an upward tangent of 50.
    path->rpc_local_addPoint(place, Vector3{0.0f, 50.0f, 0.0f});
    WaveBuilder::append(enemy, path);
    // After arriving, the enemy is fixed to its place relative to the leader with heading HALF_PI,
    // blended in (HOLD_BLEND at 0.5).
    WaveBuilder::append(enemy, WaveBuilder::fixed(place, HALF_PI, leader, HOLD_BLEND, HOLD_BLEND_RATE));
}

}

WaveClassicSwoop::WaveClassicSwoop() { titleText = textid::WAVECLASSICSWOOP; }

void WaveClassicSwoop::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    FormationAnchor* leader = build.swayingLeader();
    for (int i = 0; i < COLUMNS; ++i) {
        // t = i / 7 runs from 0 to 1 and sets both the column's x (−250 to 250) and how far across
        // its swoop is shifted.
        float t = static_cast<float>(i) / (COLUMNS - 1);
        float x = t * COLUMN_SPAN - COLUMN_SPAN * 0.5f;
        EnemyGroupLimited* column = build.limitedGroup(1);
        EnemyGroupTimed* chicks = squad(build, column);
        EnemyGroupTimed* vorlens = squad(build, column);
        for (int c = 0; c < PER_SQUAD; ++c) {
            // Places run down from 220 in steps of 250 / 4 = 62.5, so c = 4 sits at −30.
            Vector3 place{x, TOP_PLACE - static_cast<float>(c) / (PER_SQUAD - 1) * PLACE_SPAN, 0.0f};
            swoopIn(build, build.enemy<Chick>(chicks), t, place, leader);
            // Vorlen frames are 28 + 2c, which gives 28, 30, 32, 34 and 36.
            swoopIn(build, build.vorlen(FIRST_VORLEN_FRAME + 2 * c, LOOK_MODE, vorlens), t, place, leader);
        }
    }
}

void WaveClassicSwoop::rpc_local_createWave() { RpcWaveClassicSwoopCreateWave::send(this); }
