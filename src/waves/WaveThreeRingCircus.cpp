#include "waves/WaveThreeRingCircus.h"
#include "enemies/Astronaut.h"
#include "enemies/Barrier3.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIdsLastPlanets.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <array>
#include <cmath>
#include <numbers>

const RuntimeClassRecord WaveThreeRingCircus::classRecord =
    registeredClassById<WaveThreeRingCircus, Wave, gameclassid::WAVETHREERINGCIRCUS>("WaveThreeRingCircus");
const RuntimeClassRecord* WaveThreeRingCircus::getClass() const { return &classRecord; }

// Registered only: the controller sends the base's calls.
struct RpcWaveThreeRingCircusShowTitle
    : RemoteCall<gameclassid::WAVETHREERINGCIRCUS_SHOWTITLE, &WaveThreeRingCircus::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveThreeRingCircusCreateWave
    : RemoteCall<gameclassid::WAVETHREERINGCIRCUS_CREATEWAVE, &WaveThreeRingCircus::local_createWave,
                 RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The astronauts' wide orbit: radius 200, a lap in 20 s; the Vorlens'
// carousel: radius 100, a lap in 2 s. Both counter-clockwise, in fixed units.
constexpr float ORBIT_RADIUS = 200.0f;
constexpr float ORBIT_RATE = 0.05f;
constexpr float CAROUSEL_RADIUS = 100.0f;
constexpr float CAROUSEL_RATE = 0.5f;
// The rings stand on a circle of radius 100 round the centre; their anchors
// drop in from two half heights up, easing out over 2 s.
constexpr float RING_RADIUS = 100.0f;
constexpr float DROP_HEIGHT = 2.0f;
constexpr int DROP_BLEND = 3;
constexpr float DROP_BLEND_RATE = 0.5f;
// Each ring's barrier is bent by 0.33 pi.
constexpr float BARRIER_HP_FACTOR = 1.0f;
constexpr float BARRIER_SCALE = 1.0f;
constexpr float BARRIER_BEND = 1.0367256f;
// The Vorlens: one released every quarter second from 1.15 half heights up;
// each glides linearly onto a carousel over 2 s and moves on every 4 s.
constexpr double RELEASE_INTERVAL = 0.25;
constexpr float ENTRY_HEIGHT = 1.15f;
constexpr int CAROUSEL_BLEND = 1;
constexpr float CAROUSEL_BLEND_RATE = 0.5f;
constexpr float CAROUSEL_SECONDS = 4.0f;
constexpr int VORLEN_LOOK = 2;
constexpr int VORLEN_SKIN = 0;
// The start placement runs once; the three carousels loop.
constexpr int LOOP_AFTER_START = 2;

// Straight down, then 30 and 150 degrees.
float ringAngle(int k) { return 2.0f * PI * static_cast<float>(k) / 3.0f - PI / 2.0f; }

}

WaveThreeRingCircus::WaveThreeRingCircus()
{
    titleText = textid::WAVETHREERINGCIRCUS;
    bCleanSweep = true;
}

void WaveThreeRingCircus::local_showTitle()
{
    Wave::local_showTitle();
    zoom = ZOOMED;
    rpc_client_createZoneSign(0.0f * zoom, 0.0f * zoom, 0.0f, DANGER_RADIUS * zoom, false);
}

void WaveThreeRingCircus::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hh = 0.5f * build.height();
    PathTrack* orbit = build.circleTrack(ORBIT_RADIUS, ORBIT_RATE, 0.0f);
    PathTrack* carousel = build.circleTrack(CAROUSEL_RADIUS, CAROUSEL_RATE, 0.0f);

    std::array<FormationAnchor*, RINGS> orbits{};
    for (int k = 0; k < RINGS; ++k) {
        float phi = ringAngle(k);
        FormationAnchor* fixed = build.anchor();
        WaveBuilder::placeAt(fixed, Vector3{RING_RADIUS * std::cos(phi), DROP_HEIGHT * hh, 0.0f}, 0.0f);
        WaveBuilder::append(fixed, WaveBuilder::fixed(Vector3{RING_RADIUS * std::cos(phi), RING_RADIUS * std::sin(phi), 0.0f},
                                                      0.0f, nullptr, DROP_BLEND, DROP_BLEND_RATE));

        auto* barrier = build.enemy<Barrier3>(nullptr, static_cast<QelBase*>(nullptr), BARRIER_HP_FACTOR, BARRIER_SCALE,
                                              BARRIER_BEND, 0.0f);
        barrier->rpc_local_setNonEssential();
        WaveBuilder::placeAt(barrier, Vector3{}, phi, -1, fixed);

        orbits[static_cast<size_t>(k)] = build.anchor();
        WaveBuilder::append(orbits[static_cast<size_t>(k)],
                            WaveBuilder::followTrack(orbit, static_cast<float>(k) / 3.0f, fixed, 0, 0.0f));

        Enemy* astronaut = build.enemy<Astronaut>();
        WaveBuilder::placeAt(astronaut, Vector3{}, 0.0f, -1, orbits[static_cast<size_t>(k)]);
    }

    EnemyGroupTimed* release = build.timedGroup(0.0, RELEASE_INTERVAL);
    for (int i = 0; i < VORLENS; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(PER_CAROUSEL);
        Vorlen* vorlen = build.vorlen(i, VORLEN_LOOK, release);
        vorlen->getMotionSequencer()->rpc_local_setRepeat(LOOP_AFTER_START);
        WaveBuilder::placeAt(vorlen, Vector3{0.0f, ENTRY_HEIGHT * hh, 0.0f}, 0.0f);
        for (FormationAnchor* ring : orbits)
            WaveBuilder::append(vorlen, WaveBuilder::followTrack(carousel, -u, ring, CAROUSEL_BLEND,
                                                                 CAROUSEL_BLEND_RATE, CAROUSEL_SECONDS));
    }
}

void WaveThreeRingCircus::rpc_local_showTitle() { RpcWaveThreeRingCircusShowTitle::send(this); }
void WaveThreeRingCircus::rpc_local_createWave() { RpcWaveThreeRingCircusCreateWave::send(this); }
