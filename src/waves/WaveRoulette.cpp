/*
 * Builds the roulette wheel and its balls. A formation anchor loops a closed Bezier path, and two
 * groups spin about it in opposite directions: the wheel, holding every pocket's enemies and
 * barrier walls, and a holder limited to one launcher, through which timed launchers feed in the
 * bombs. Each wheel member is first placed at its pocket's entry point outside the field and then
 * glides to a fixed slot given relative to the wheel, so its final place turns with the wheel. The
 * local methods are reached through the RPC wrappers at the end.
 */
#include "waves/WaveRoulette.h"
#include "enemies/Astronaut.h"
#include "enemies/Barrier1.h"
#include "enemies/Barrier2.h"
#include "enemies/Barrier4.h"
#include "enemies/Bomb.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIdsMidWaves.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>
#include <numbers>

// Ties the class to its game class id and name; getClass hands back this one record.
const RuntimeClassRecord WaveRoulette::classRecord =
    registeredClassById<WaveRoulette, Wave, gameclassid::WAVEROULETTE>("WaveRoulette");
const RuntimeClassRecord* WaveRoulette::getClass() const { return &classRecord; }

// Each RPC binds a game class id to a local method; the rpc_local_ methods at the end send them.
struct RpcWaveRouletteShowTitle
    : RemoteCall<gameclassid::WAVEROULETTE_SHOWTITLE, &WaveRoulette::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveRouletteCreateWave
    : RemoteCall<gameclassid::WAVEROULETTE_CREATEWAVE, &WaveRoulette::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The centre runs a figure-of-eight through (100, 0) and (-100, 0), a lap in 8 s.
constexpr float EIGHT_REACH = 100.0f;
constexpr float EIGHT_LAP_RATE = 0.125f;
constexpr int LEVEL = 0;
constexpr int LOOP_ALL = 1;
// The wheel turns anticlockwise, the ball holder clockwise and faster.
constexpr float WHEEL_SPIN = 0.5f;
constexpr float BALL_SPIN = -3.0f;
// Everything enters from 1.5 half widths out and glides into its slot in 4 s.
constexpr float OUTSIDE = 1.5f;
constexpr int SMOOTH = 6;
constexpr float SLOT_RATE = 0.25f;
// Variant 0: a diamond of four Vorlens in each pocket, striped bodies whose
// frame alternates by pocket.
constexpr int DIAMOND = 4;
constexpr float DIAMOND_RADII[DIAMOND] = {200.0f, 250.0f, 250.0f, 300.0f};
constexpr float DIAMOND_TURNS[DIAMOND] = {0.0f, PI / 20.0f, -PI / 20.0f, 0.0f};
constexpr int ODD_POCKET_FRAME = 32;
constexpr int RANDOM_LOOK = 1;
constexpr int VORLEN_TILT = 1;
// Any other variant: one enemy in each pocket's middle.
constexpr float POCKET_MIDDLE = 250.0f;
constexpr int LONE_VORLEN_FRAME = 4;
// Walls: spokes on the border to the next pocket, a bent hub piece in front,
// two bent rim pieces behind.
constexpr float SPOKE_RADII[2] = {200.0f, 300.0f};
constexpr float SPOKE_TURN = PI / 10.0f;
constexpr float SPOKE_OFFSET = PI / 2.0f;
constexpr float HUB_RADIUS = 150.0f;
constexpr float HUB_BEND = -PI / 8.0f;
constexpr float HUB_OFFSET = PI;
constexpr float RIM_RADIUS = 350.0f;
constexpr float RIM_TURN = PI / 20.0f;
constexpr float RIM_ANGLE = PI / 15.0f;
constexpr float RIM_BEND = PI / 16.0f;
// Balls: one launcher at a time, its ball out a second after it comes in.
constexpr int ONE_LAUNCHER = 1;
constexpr double FIRST_RELEASE = 1.0;
constexpr double NEXT_RELEASE = 3.0;

// Angle 0 points along +x, counter-clockwise positive; for example polar(250, PI / 2) is about (0,
// 250, 0).
Vector3 polar(float radius, float angle) { return Vector3{radius * std::cos(angle), radius * std::sin(angle), 0.0f}; }

// A place on the wheel, glided into and kept for the rest of the wave.
void slot(Enemy* enemy, EnemyGroup* wheel, float radius, float angle, float heading)
{
    // The wheel is passed as the position's reference group, so radius and angle are measured
    // about the spinning wheel, not the field.
    WaveBuilder::append(enemy, WaveBuilder::fixed(polar(radius, angle), heading, wheel, SMOOTH, SLOT_RATE));
}

template <class T> Enemy* wall(WaveBuilder& build, EnemyGroup* wheel, Vector3 entry, float entryAngle, float bend,
                               float angleOffset)
{
    // Barrier built inside the wheel with a null parent object, unit scales, and the bend and
    // angle offset passed straight through.
    auto* made = build.enemy<T>(wheel, static_cast<QelBase*>(nullptr), 1.0f, 1.0f, bend, angleOffset);
    WaveBuilder::placeAt(made, entry, entryAngle, -1, wheel);
    made->rpc_local_setNonEssential();
    return made;
}

void pocketEnemies(WaveBuilder& build, int variant, int k, EnemyGroup* wheel, Vector3 entry, float theta)
{
    // Diamond per pocket: radii 200 and 300 sit on the pocket's centre line, and the two at 250
    // sit PI / 20 to either side of it. The body frame is 0 in even pockets and 32 in odd ones, so
    // pocket 3 gets frame 32.
    if (variant == 0) {
        for (int i = 0; i < DIAMOND; ++i) {
            Vorlen* vorlen = build.vorlen(ODD_POCKET_FRAME * (k % 2), RANDOM_LOOK, wheel);
            WaveBuilder::placeAt(vorlen, entry, 0.0f, VORLEN_TILT, wheel);
            slot(vorlen, wheel, DIAMOND_RADII[i], theta + DIAMOND_TURNS[i], 0.0f);
        }
        return;
    }
    // The cast gives the conditional a common Enemy* type; even pockets get an astronaut and odd
    // pockets a Vorlen with frame 4.
    Enemy* lone = k % 2 == 0 ? static_cast<Enemy*>(build.enemy<Astronaut>(wheel))
                             : build.vorlen(LONE_VORLEN_FRAME, RANDOM_LOOK, wheel);
    WaveBuilder::placeAt(lone, entry, 0.0f, VORLEN_TILT, wheel);
    slot(lone, wheel, POCKET_MIDDLE, theta, 0.0f);
}

}

WaveRoulette::WaveRoulette()
{
    titleText = textid::WAVEROULETTE;
    bCleanSweep = true;
}

void WaveRoulette::local_showTitle()
{
    Wave::local_showTitle();
    showCentreSafeZone();
}

void WaveRoulette::local_createWave()
{
    GameController* gc = GameController::current();
    // Without a controller or an enemy layer the wave builds nothing.
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hw = 0.5f * build.width();
    FormationAnchor* centre = build.anchor();
    // The anchor's modes are set before its path is appended.
    WaveBuilder::setModes(centre, LEVEL, LOOP_ALL);
    MotionBezier* eight = WaveBuilder::bezier(Vector3{EIGHT_REACH, 0.0f, 0.0f}, Vector3{0.0f, -EIGHT_REACH, 0.0f},
                                              Vector3{-EIGHT_REACH, 0.0f, 0.0f}, Vector3{0.0f, -EIGHT_REACH, 0.0f},
                                              EIGHT_LAP_RATE);
    // Closing the path makes the anchor loop it instead of stopping at the last point.
    eight->rpc_local_closePath();
    WaveBuilder::append(centre, eight);

    auto* wheel = build.enemy<EnemyGroup>();
    WaveBuilder::append(wheel, WaveBuilder::spin(WHEEL_SPIN, centre));
    for (int k = 0; k < POCKETS; ++k) {
        // Pockets are spaced 2 * PI / 10 apart, so pocket 1 sits at about 0.628 rad.
        float theta = 2.0f * PI * static_cast<float>(k) / POCKETS;
        // All of a pocket's enemies and walls enter from this one point, 1.5 half widths out along
        // the pocket's angle.
        Vector3 entry = polar(OUTSIDE * hw, theta);
        pocketEnemies(build, variant, k, wheel, entry, theta);
        // SPOKE_TURN is half the pocket spacing (PI / 10 of 2 * PI / 10), which puts both spokes,
        // at radii 200 and 300, on the border with the next pocket. Each heading equals its slot
        // angle, so the spokes lie along the radius.
        for (float radius : SPOKE_RADII) {
            Enemy* spoke = wall<Barrier4>(build, wheel, entry, theta, 0.0f, SPOKE_OFFSET);
            slot(spoke, wheel, radius, theta + SPOKE_TURN, theta + SPOKE_TURN);
        }
        // At radius 150 the hub piece lies inside the pocket enemies, which start at radius 200.
        Enemy* hub = wall<Barrier1>(build, wheel, entry, theta, HUB_BEND, HUB_OFFSET);
        slot(hub, wheel, HUB_RADIUS, theta, theta);
        // The two rim pieces sit PI / 20 either side of the pocket's centre, but are headed PI /
        // 15 off it, so their heading differs from their slot angle.
        for (float side : {1.0f, -1.0f}) {
            Enemy* rim = wall<Barrier2>(build, wheel, entry, theta, RIM_BEND, 0.0f);
            slot(rim, wheel, RIM_RADIUS, theta + side * RIM_TURN, theta + side * RIM_ANGLE);
        }
    }

    // With a limit of one, the holder lets only one launcher act at a time.
    EnemyGroupLimited* holder = build.limitedGroup(ONE_LAUNCHER);
    WaveBuilder::append(holder, WaveBuilder::spin(BALL_SPIN, centre));
    for (int b = 0; b < BALLS; ++b) {
        // Each launcher is a timed group placed in the holder and holds a single bomb with a blast
        // of 200.
        EnemyGroupTimed* launcher = build.timedGroupBetween(FIRST_RELEASE, NEXT_RELEASE, NEXT_RELEASE, holder);
        auto* ball = build.enemy<Bomb>(launcher, BALL_BLAST);
        // Each ball starts at (1.5 half widths, 0) relative to the spinning holder, then glides to
        // radius 130, inside the hub at 150. Its heading of PI / 2 at angle 0 is tangent to that
        // circle.
        WaveBuilder::placeAt(ball, Vector3{OUTSIDE * hw, 0.0f, 0.0f}, 0.0f, -1, holder);
        WaveBuilder::append(ball, WaveBuilder::fixed(Vector3{BALL_RADIUS, 0.0f, 0.0f}, PI / 2.0f, holder, SMOOTH,
                                                     SLOT_RATE));
    }
}

void WaveRoulette::rpc_local_showTitle() { RpcWaveRouletteShowTitle::send(this); }
void WaveRoulette::rpc_local_createWave() { RpcWaveRouletteCreateWave::send(this); }
