#include "waves/WaveRollingBall.h"
#include "app/Global.h"
#include "enemies/Astronaut.h"
#include "enemies/Chick.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/UfoPilotB.h"
#include "enemies/Vorlen.h"
#include "engine/ErrorManager.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIdsLastPlanets.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionSpin.h"
#include "engine/NetRole.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord WaveRollingBall::classRecord =
    registeredClassById<WaveRollingBall, Wave, gameclassid::WAVEROLLINGBALL>("WaveRollingBall");
const RuntimeClassRecord* WaveRollingBall::getClass() const { return &classRecord; }

// Registered only: the controller sends the base's call.
struct RpcWaveRollingBallCreateWave
    : RemoteCall<gameclassid::WAVEROLLINGBALL_CREATEWAVE, &WaveRollingBall::local_createWave, RPC::RPC_LOCAL> {};

// rings, per ring, radius, spin
const WaveRollingBall::Level WaveRollingBall::LEVEL_TABLE[LEVELS] = {
    {1, 3, 80.0f, 0.25f},   // astronauts
    {1, 8, 180.0f, 0.5f},   // saucers
    {2, 12, 250.0f, 1.0f},  // Vorlens
    {3, 24, 300.0f, 1.5f},  // chicks
};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The ball's centre laps a figure-of-eight through (+-100, 0.75 hh) in 4 s.
constexpr float EIGHT_HALF_WIDTH = 100.0f;
constexpr float EIGHT_HEIGHT = 0.75f;
constexpr float EIGHT_TANGENT = -100.0f;
constexpr float EIGHT_RATE = 0.25f;
constexpr int LOOP_ALL = 1;
// Enemies start this far (times the zoom) outside the field.
constexpr float SPAWN_MARGIN = 128.0f;
// A ring lets one enemy go every quarter second, its first after the level's
// index in seconds.
constexpr double RELEASE_INTERVAL = 0.25;
// The approach: a quarter of the curve a second for 2 s, arriving from below.
constexpr float APPROACH_RATE = 0.25f;
constexpr float APPROACH_SECONDS = 2.0f;
constexpr float ARRIVAL_TANGENT = 100.0f;
// The slot on the ring blends in over 2 s along half a cosine.
constexpr int SLOT_BLEND = 6;
constexpr float SLOT_BLEND_RATE = 0.5f;
// Looks: astronauts heading mode 3, saucers 2, Vorlens and chicks 1; Vorlens
// wear body frame 24 and look along their heading.
constexpr int ASTRONAUT_HEADING = 3;
constexpr int SAUCER_HEADING = 2;
constexpr int FLYER_HEADING = 1;
constexpr int VORLEN_FRAME = 24;
constexpr int VORLEN_LOOK = 1;

void setHeadingMode(Enemy* enemy, int mode) { enemy->getMotionSequencer()->rpc_local_setHeadingMode(mode); }

// Turning counter-clockwise on the spot at the rate, riding on the parent.
MotionSegment* spinOn(float rate, GameObject* parent)
{
    auto* spin = new MotionSpin;
    theRole()->registerObject(spin, 0);
    spin->rpc_local_setSpinRate(rate);
    spin->rpc_netPostReplicate();
    spin->rpc_local_onLoaded();
    spin->rpc_local_setParent(parent);
    return spin;
}

}

WaveRollingBall::WaveRollingBall() { titleText = textid::WAVEROLLINGBALL; }

Enemy* WaveRollingBall::helper_createEnemy(WaveBuilder& build, int type, EnemyGroup* ring)
{
    Enemy* made = nullptr;
    switch (type) {
    case 0:
        made = build.enemy<Astronaut>(ring);
        setHeadingMode(made, ASTRONAUT_HEADING);
        break;
    case 1:
        made = build.enemy<UfoPilotB>(ring);
        setHeadingMode(made, SAUCER_HEADING);
        break;
    case 2:
        made = build.vorlen(VORLEN_FRAME, VORLEN_LOOK, ring);
        setHeadingMode(made, FLYER_HEADING);
        break;
    case 3:
        made = build.enemy<Chick>(ring);
        setHeadingMode(made, FLYER_HEADING);
        break;
    default:
        fatalError("WaveRollingBall::helper_createEnemy", "Unhandled enemy type.");
    }
    return made;
}

void WaveRollingBall::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hh = 0.5f * build.height();

    auto* centre = build.enemy<EnemyGroup>();
    WaveBuilder::setModes(centre, 0, LOOP_ALL);
    MotionBezier* eight = WaveBuilder::bezier(
        Vector3{EIGHT_HALF_WIDTH, EIGHT_HEIGHT * hh, 0.0f}, Vector3{0.0f, EIGHT_TANGENT, 0.0f},
        Vector3{-EIGHT_HALF_WIDTH, EIGHT_HEIGHT * hh, 0.0f}, Vector3{0.0f, EIGHT_TANGENT, 0.0f}, EIGHT_RATE);
    eight->rpc_local_closePath();
    WaveBuilder::append(centre, eight);

    FloatRect field = gc->getPlayfieldRect();
    float m = SPAWN_MARGIN * zoom;
    FloatRect spawn{field.x0 - m, field.y0 + m, field.x1 + m, field.y1 - m};

    for (int i = 0; i < LEVELS; ++i) {
        const Level& level = LEVEL_TABLE[i];
        EnemyGroupLimited* levelGroup = build.limitedGroup(1, centre);
        for (int r = 0; r < level.rings; ++r) {
            EnemyGroupTimed* ring = build.timedGroup(static_cast<double>(i), RELEASE_INTERVAL, levelGroup);
            WaveBuilder::placeAt(ring, Vector3{}, 0.0f);
            WaveBuilder::append(ring, spinOn(level.spin, centre));
            for (int j = 0; j < level.perRing; ++j) {
                float a = 2.0f * PI * static_cast<float>(j) / static_cast<float>(level.perRing);
                Vector3 edge = rayToRectEdge(0.0f, 0.0f, 0.0f, a, spawn.x0, spawn.y0, spawn.x1, spawn.y1);
                Enemy* enemy = helper_createEnemy(build, i, ring);
                WaveBuilder::append(enemy, WaveBuilder::bezier(Vector3{edge.x, std::fabs(edge.y), edge.z}, Vector3{},
                                                               Vector3{}, Vector3{0.0f, ARRIVAL_TANGENT, 0.0f},
                                                               APPROACH_RATE, APPROACH_SECONDS));
                Vector3 slot{level.radius * std::cos(a), level.radius * std::sin(a), 0.0f};
                WaveBuilder::append(enemy, WaveBuilder::fixed(slot, a, ring, SLOT_BLEND, SLOT_BLEND_RATE));
            }
        }
    }
}

void WaveRollingBall::rpc_local_createWave() { RpcWaveRollingBallCreateWave::send(this); }
