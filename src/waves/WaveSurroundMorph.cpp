/*
 * Builds rings of enemies that morph between shapes. For each RING_TABLE entry, local_createWave
 * uses shapePoint to make three closed tracks, a rectangle, an ellipse and a star, at that ring's
 * size and rate. Every enemy then gets a start outside the field and four legs, each followed for
 * SHAPE_SECONDS with a linear blend: ellipse, star, rectangle, star. ringEnemy picks each ring's
 * enemy from its index and the variant. local_showTitle sets variant 1's zoom, which
 * local_createWave reads.
 */
#include "waves/WaveSurroundMorph.h"
#include "enemies/Barrier1.h"
#include "enemies/Barrier2.h"
#include "enemies/Barrier3.h"
#include "enemies/Chick.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsPlanetTwo.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord WaveSurroundMorph::classRecord =
    registeredClassById<WaveSurroundMorph, Wave, gameclassid::WAVESURROUNDMORPH>("WaveSurroundMorph");
const RuntimeClassRecord* WaveSurroundMorph::getClass() const { return &classRecord; }

struct RpcWaveSurroundMorphShowTitle
    : RemoteCall<gameclassid::WAVESURROUNDMORPH_SHOWTITLE, &WaveSurroundMorph::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveSurroundMorphCreateWave
    : RemoteCall<gameclassid::WAVESURROUNDMORPH_CREATEWAVE, &WaveSurroundMorph::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int CURVE = 0;
constexpr int MIXED = 2;
// The rectangle's corner tangents and the ellipse's, at zoom 1.
constexpr float RECTANGLE_TANGENT = 200.0f;
constexpr float ELLIPSE_TANGENT = 150.0f;
// The star's first point lies a tenth of a half turn past +x; its tangents
// are an eighth of the radius (times the zoom) long.
constexpr float STAR_TURN = 0.31415927f;
constexpr float STAR_TANGENT_SHARE = 0.125f;
// The enemies start outside the field, 1.5 half extents out and an eighth of
// a turn on from their place on the ellipse, facing up.
constexpr float START_REACH = 1.5f;
constexpr float ELLIPSE_LEAD = 0.125f;
constexpr float START_ANGLE = 0.5f * PI;
// The placement is dropped at the first change; the four shapes then loop.
constexpr int SHAPE_REPEAT = 2;
constexpr int LINEAR_BLEND = 1;
constexpr float BLEND_RATE = 1.0f / WaveSurroundMorph::SHAPE_SECONDS;
constexpr int FACE_DIRECTION = MotionSequencer::HEADING_TRAVEL_SPRITE_UP;
constexpr int TILT = MotionSequencer::HEADING_BANK_HALF;
constexpr int GUNNER_FRAME = -8;
constexpr int VORLEN_FRAME = -16;

template <class T> Enemy* barrier(WaveBuilder& build)
{
    auto* made = build.enemy<T>(nullptr, static_cast<QelBase*>(nullptr), 1.0f, 1.0f, 0.0f, 0.5f * PI);
    made->rpc_local_setNonEssential();
    return made;
}

// The enemy of ring r in the variant, with its looks.
Enemy* ringEnemy(WaveBuilder& build, int r, bool bFirstVariant)
{
    // Ring 0 holds banking chicks in variant 0 and gunners otherwise. Ring 1 holds Vorlens or
    // Barrier2. Every later ring holds Barrier1 or Barrier3, facing their direction of travel.
    if (r == 0 && bFirstVariant) {
        Enemy* chick = build.enemy<Chick>();
        chick->getMotionSequencer()->rpc_local_setHeadingMode(TILT);
        return chick;
    }
    if (r == 0)
        return build.gunner(GUNNER_FRAME, Vorlen::LOOK_RANDOM, nullptr);
    if (r == 1 && bFirstVariant)
        return build.vorlen(VORLEN_FRAME, Vorlen::LOOK_RANDOM, nullptr);
    if (r == 1)
        return barrier<Barrier2>(build);
    Enemy* block = bFirstVariant ? barrier<Barrier1>(build) : barrier<Barrier3>(build);
    block->getMotionSequencer()->rpc_local_setHeadingMode(FACE_DIRECTION);
    return block;
}

}

WaveSurroundMorph::WaveSurroundMorph()
{
    titleText = textid::WAVESURROUNDMORPH;
    bCleanSweep = true;
}

void WaveSurroundMorph::local_showTitle()
{
    Wave::local_showTitle();
    // zoom is set after the base call. local_createWave scales tangents by zoom, so this must run
    // first for variant 1's tracks to get the larger tangents.
    if (variant == 1)
        zoom = ZOOMED;
    showCentreSafeZone();
}

WaveSurroundMorph::TrackPoint WaveSurroundMorph::shapePoint(Shape shape, const Ring& ring, int n, float hw, float hh,
                                                            float s)
{
    // k is the ring's size as a fraction of the half extents, and s is the tangent scale, which
    // local_createWave passes as the zoom.
    float k = ring.size;
    if (shape == RECTANGLE) {
        // Corners run anticlockwise from the top right, each with a diagonal tangent. For example,
        // n = 0 gives point (k hw, k hh) and tangent (-200 s, 200 s).
        const float corner[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        const float tangent[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
        float t = RECTANGLE_TANGENT * s;
        return {{corner[n][0] * k * hw, corner[n][1] * k * hh, 0.0f}, {tangent[n][0] * t, tangent[n][1] * t, 0.0f}};
    }
    if (shape == ELLIPSE) {
        float a = 0.5f * PI * static_cast<float>(n);
        // Rounding makes each quarter-turn cos and sin exactly -1, 0 or 1. For example, n = 1
        // gives point (0, k hh) and tangent (-150 s, 0), anticlockwise like the rectangle.
        float c = std::round(std::cos(a));
        float e = std::round(std::sin(a));
        float t = ELLIPSE_TANGENT * s;
        return {{c * k * hw, e * k * hh, 0.0f}, {-e * t, c * t, 0.0f}};
    }
    // Even star points sit at the full star radius, and odd ones at starInner times it. Both are
    // scaled by hh alone, so the star does not stretch with the field's width. Each tangent is
    // perpendicular to its radius and an eighth of it long, times s.
    float theta = 2.0f * PI * static_cast<float>(n) / STAR_POINTS + STAR_TURN;
    float r = (n % 2 == 0 ? 1.0f : ring.starInner) * ring.starRadius * hh;
    float t = r * s * STAR_TANGENT_SHARE;
    return {{r * std::cos(theta), r * std::sin(theta), 0.0f},
            {t * std::cos(theta + 0.5f * PI), t * std::sin(theta + 0.5f * PI), 0.0f}};
}

void WaveSurroundMorph::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    bool bFirstVariant = variant == 0;
    for (int r = 0; r < RINGS; ++r) {
        const Ring& ring = RING_TABLE[r];
        float hw = 0.5f * build.width();
        float hh = 0.5f * build.height();
        PathTrack* tracks[SHAPES];
        // tracks is indexed by the Shape value itself. Only the rectangle's track uses mode MIXED;
        // the ellipse and star use CURVE.
        for (Shape shape : {RECTANGLE, ELLIPSE, STAR}) {
            tracks[shape] = build.track(shape == RECTANGLE ? MIXED : CURVE, ring.rate, 0.0f);
            for (int n = 0; n < pointCount(shape); ++n) {
                TrackPoint p = shapePoint(shape, ring, n, hw, hh, zoom);
                tracks[shape]->rpc_local_addPoint(p.point, p.tangent);
            }
            tracks[shape]->rpc_local_close();
        }
        for (int i = 0; i < ring.enemies; ++i) {
            // Enemies are spread evenly round the ring by t = i / enemies.
            float t = static_cast<float>(i) / static_cast<float>(ring.enemies);
            Enemy* made = ringEnemy(build, r, bFirstVariant);
            MotionSequencer* sequencer = made->getMotionSequencer();
            sequencer->rpc_local_setRepeat(SHAPE_REPEAT);
            // The start angle matches the ellipse leg's offset of t + 1/8, but sits 1.5 half
            // extents out. The first leg therefore flies in towards the point where the enemy
            // joins.
            float a = 2.0f * PI * (t + ELLIPSE_LEAD);
            sequencer->rpc_local_placeAt(Vector3{START_REACH * hw * std::cos(a), START_REACH * hh * std::sin(a), 0.0f},
                                         START_ANGLE, nullptr);
            // The star and rectangle legs use offset t. Only the ellipse leads by an eighth, to
            // match the start point.
            const std::pair<Shape, float> legs[] = {{ELLIPSE, t + ELLIPSE_LEAD}, {STAR, t}, {RECTANGLE, t}, {STAR, t}};
            for (auto [shape, offset] : legs)
                WaveBuilder::append(made, WaveBuilder::followTrack(tracks[shape], offset, nullptr, LINEAR_BLEND,
                                                                   BLEND_RATE, SHAPE_SECONDS));
        }
    }
}

void WaveSurroundMorph::rpc_local_showTitle() { RpcWaveSurroundMorphShowTitle::send(this); }
void WaveSurroundMorph::rpc_local_createWave() { RpcWaveSurroundMorphCreateWave::send(this); }
