/*
 * Builds rings of Vorlens on arcs below a centre at height h, each ring wider and with a wider arc
 * than the one before. A ring gets as many Vorlens as its arc length over SPACING allows. Each
 * ring's arc is a looping four-point track; its Vorlens start off one side, are spread evenly over
 * the loop, and share one timed group. Alternate rings run in opposite directions. Variant 1 zooms
 * the title and puts each Vorlen in a bubble.
 */
#include "waves/WaveVorlenRings.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PathTrack.h"
#include "render/InterpolatedValue.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord WaveVorlenRings::classRecord =
    registeredClassById<WaveVorlenRings, Wave, gameclassid::WAVEVORLENRINGS>("WaveVorlenRings");
const RuntimeClassRecord* WaveVorlenRings::getClass() const { return &classRecord; }

struct RpcWaveVorlenRingsShowTitle
    : RemoteCall<gameclassid::WAVEVORLENRINGS_SHOWTITLE, &WaveVorlenRings::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveVorlenRingsCreateWave
    : RemoteCall<gameclassid::WAVEVORLENRINGS_CREATEWAVE, &WaveVorlenRings::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr double RELEASE_INTERVAL = 0.05;
// The innermost ring 0.625 heights round a centre half a height above the
// top edge, each further ring 70 wider; the arcs open from pi/2 to 5pi/8.
constexpr float INNER_RADIUS = 0.625f;
constexpr float RING_STEP = 70.0f;
constexpr int ARC_EASING = 6;
constexpr float NARROW_ARC = PI * 0.5f;
constexpr float WIDE_ARC = PI * 5.0f / 8.0f;
constexpr int ARC_POINTS = 4;
constexpr float TANGENT_DIVISOR = 7.5f;
constexpr float TRACK_RATE = 0.1f;
constexpr float SPACING = 100.0f;
// The Vorlens wait off the side they enter from, 0.75 heights up.
constexpr float WAIT_HEIGHT = 0.75f;
constexpr int FRAME_STEP = 8;
constexpr int LOOK_MODE = 2;
constexpr int HEADING_MODE = 1;
constexpr int BLEND = 3;
constexpr float BLEND_RATE = 0.25f;
// The zoomed variant's Vorlens each ride in a bubble that pops every 2 s.
constexpr float BUBBLE_RADIUS = 40.0f;
constexpr float BUBBLE_FIRST_POP = 4.0f;
constexpr double BUBBLE_VISIBLE = 2.0;
constexpr double BUBBLE_HIDDEN = 2.0;

float arcAngle(int ring)
{
    return InterpolatedValue::interpolate(ARC_EASING, NARROW_ARC, WIDE_ARC, static_cast<float>(ring) / (WaveVorlenRings::RINGS - 1));
}

float ringRadius(int ring, float h) { return INNER_RADIUS * h + RING_STEP * static_cast<float>(ring); }

}

WaveVorlenRings::WaveVorlenRings() { titleText = textid::WAVEVORLENRINGS; }

void WaveVorlenRings::local_showTitle()
{
    Wave::local_showTitle();
    // Only variant 1 changes zoom, after the base call; other variants keep what the base sets.
    if (variant == 1)
        zoom = ZOOMED;
}

int WaveVorlenRings::ringCount(int ring, float h)
{
    // Truncates arc length over spacing. With h 720, ring 0 gives pi/2 * 450 / 100 = 7.07, so 7
    // Vorlens.
    return static_cast<int>(arcAngle(ring) * ringRadius(ring, h) / SPACING);
}

void WaveVorlenRings::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float w = build.width();
    float h = build.height();
    EnemyGroupTimed* group = build.timedGroup(0.0, RELEASE_INTERVAL);
    for (int i = 0; i < RINGS; ++i) {
        float s = i % 2 == 0 ? 1.0f : -1.0f;
        float r = ringRadius(i, h);
        float m = arcAngle(i);
        // The arc is centred on 3pi/2, straight below the centre. With m of pi/2 it spans 5pi/4 to
        // 7pi/4.
        float a = 1.5f * PI - m * 0.5f;
        float b = 1.5f * PI + m * 0.5f;
        // Even rings (s +1) go from a to b and odd rings from b to a, so neighbouring rings run in
        // opposite directions.
        float from = s > 0.0f ? a : b;
        float to = s > 0.0f ? b : a;
        // With h 720, ring 0 has m*r of about 706.9, giving a tangent of about 94.2.
        float tangent = m * r / TANGENT_DIVISOR;
        PathTrack* arc = build.track(0, TRACK_RATE, 0.0f);
        arc->rpc_local_setLooping(true);
        for (int k = 0; k < ARC_POINTS; ++k) {
            float angle = from + (to - from) * static_cast<float>(k) / (ARC_POINTS - 1);
            // Adding s*pi/2 to the angle points each tangent the way the points are walked: toward
            // increasing angle for s +1, and toward decreasing angle for s -1.
            float heading = angle + s * PI * 0.5f;
            arc->rpc_local_addPoint(Vector3{r * std::cos(angle), r * std::sin(angle) + h, 0.0f},
                                    Vector3{tangent * std::cos(heading), tangent * std::sin(heading), 0.0f});
        }
        int n = ringCount(i, h);
        for (int q = 0; q < n; ++q) {
            Vorlen* vorlen = build.vorlen(FRAME_STEP * i, LOOK_MODE, group);
            // Vorlens wait off the side their arc starts on. For s +1 the arc starts at angle a,
            // left of centre, and they wait at x -w/2.
            WaveBuilder::placeAt(vorlen, Vector3{-s * w * 0.5f, WAIT_HEIGHT * h, 0.0f}, PI * 0.5f, HEADING_MODE);
            // Start fraction q/n spaces a ring's Vorlens evenly: n of 7 gives 0, 1/7, 2/7 and so
            // on.
            WaveBuilder::append(vorlen, WaveBuilder::followTrack(arc, static_cast<float>(q) / static_cast<float>(n),
                                                                 nullptr, BLEND, BLEND_RATE));
            if (variant == 1)
                build.bubble(vorlen, nullptr, BUBBLE_RADIUS, theRole()->random.getF(BUBBLE_FIRST_POP),
                             BUBBLE_VISIBLE, BUBBLE_HIDDEN);
        }
    }
}

void WaveVorlenRings::rpc_local_showTitle() { RpcWaveVorlenRingsShowTitle::send(this); }
void WaveVorlenRings::rpc_local_createWave() { RpcWaveVorlenRingsCreateWave::send(this); }
