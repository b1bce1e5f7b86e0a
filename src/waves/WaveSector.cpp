/*
 * Builds the sector fan. An anchor loops a closed two-point Bezier, and eight path tracks fan out,
 * each paired with a group limited to four members. Each member is placed at its line's entry
 * point above the field, waits a second, then follows its track spaced relative to the anchor,
 * once with a wide spacing and once with a tight one, which the member's repeat mode alternates.
 */
#include "waves/WaveSector.h"
#include "enemies/Chick.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord WaveSector::classRecord = registeredClassById<WaveSector, Wave, gameclassid::WAVESECTOR>("WaveSector");
const RuntimeClassRecord* WaveSector::getClass() const { return &classRecord; }

struct RpcWaveSectorCreateWave
    : RemoteCall<gameclassid::WAVESECTOR_CREATEWAVE, &WaveSector::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The anchor loops a figure of eight through (100, 100) and (-100, 100) in 8 s.
constexpr float SWAY_LAP_RATE = 0.125f;
constexpr float SWAY_X = 100.0f;
constexpr float SWAY_Y = 100.0f;
constexpr float SWAY_TANGENT = 100.0f;
constexpr int ANCHOR_HEADING = 1;
constexpr int ANCHOR_REPEAT = 1;
// The lines' lower ends lie on a circle of radius 450 round a centre 1.15
// half heights up; their upper ends on a row at 0.8 half heights, spread over
// the middle third of the field.
constexpr float FAN_RADIUS = 450.0f;
constexpr float FAN_CENTRE = 1.15f;
constexpr float ROW_HEIGHT = 0.8f;
constexpr float LINE_TANGENT = 100.0f;
constexpr int MEMBER_HEADING = 1;
// The placement and the wait run once, then the two spacings alternate.
constexpr int MEMBER_REPEAT = 3;
constexpr float ENTRY_WAIT = 1.0f;
constexpr float SPREAD_STEP = 1.0f / 3.0f;
constexpr float BUNCHED_STEP = 1.0f / 6.0f;
constexpr int SWITCH_BLEND = 6;
constexpr float SWITCH_BLEND_RATE = 0.5f;
constexpr float SWITCH_SECONDS = 2.0f;
constexpr int FIRST_FRAME = 14;
constexpr int LOOK_MODE = 2;

FormationAnchor* swayingAnchor(WaveBuilder& build)
{
    FormationAnchor* anchor = build.anchor();
    WaveBuilder::setModes(anchor, ANCHOR_HEADING, ANCHOR_REPEAT);
    // Both points get the same downward tangent, and closing the path joins the last point back to
    // the first, so the anchor keeps looping.
    MotionBezier* sway = WaveBuilder::bezier(SWAY_LAP_RATE, true);
    sway->rpc_local_addPoint(Vector3{SWAY_X, SWAY_Y, 0.0f}, Vector3{0.0f, -SWAY_TANGENT, 0.0f});
    sway->rpc_local_addPoint(Vector3{-SWAY_X, SWAY_Y, 0.0f}, Vector3{0.0f, -SWAY_TANGENT, 0.0f});
    sway->rpc_local_closePath();
    WaveBuilder::append(anchor, sway);
    return anchor;
}

PathTrack* sectorLine(WaveBuilder& build, float t, float hw, float hh)
{
    // a runs from -PI / 4 at t = 0 to PI / 4 at t = 1, so the fan spans a quarter turn.
    float a = t * PI * 0.5f - PI * 0.25f;
    PathTrack* line = build.track(0, 0.0f, 0.0f);
    // The lower end is at (450 sin a, 1.15 hh - 450 cos a); at t = 0.5 that is (0, 1.15 hh - 450).
    // Its tangent (-sin a, cos a) * 100 points back toward the circle's centre.
    line->rpc_local_addPoint(Vector3{FAN_RADIUS * std::sin(a), FAN_CENTRE * hh - FAN_RADIUS * std::cos(a), 0.0f},
                             Vector3{-LINE_TANGENT * std::sin(a), LINE_TANGENT * std::cos(a), 0.0f});
    // The upper end's x runs from -hw / 3 at t = 0 to +hw / 3 at t = 1.
    line->rpc_local_addPoint(Vector3{-hw / 3.0f + (2.0f * hw / 3.0f) * t, ROW_HEIGHT * hh, 0.0f},
                             Vector3{0.0f, LINE_TANGENT, 0.0f});
    return line;
}

}

WaveSector::WaveSector() { titleText = textid::WAVESECTOR; }

void WaveSector::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hw = build.width() * 0.5f;
    float hh = build.height() * 0.5f;
    FormationAnchor* anchor = swayingAnchor(build);
    for (int i = 0; i < SECTORS; ++i) {
        // i is cast to float, so the division is not integer; t steps by 1 / 7 from 0 to 1.
        float t = static_cast<float>(i) / (SECTORS - 1);
        PathTrack* line = sectorLine(build, t, hw, hh);
        EnemyGroupLimited* group = build.limitedGroup(PER_SECTOR);
        // Entry x spreads from -hw / 4 to +hw / 4 at 1.15 half heights, above the top edge.
        Vector3 entry{-hw / 4.0f + (hw / 2.0f) * t, FAN_CENTRE * hh, 0.0f};
        for (int j = 0; j < PER_SECTOR; ++j) {
            // Whether a member is a Vorlen or a chick flips with each step along the line and
            // across lines; the Vorlens' frames count down from 14 by position, so j = 3 gives 11.
            Enemy* member = (i + j) % 2 == 0 ? static_cast<Enemy*>(build.vorlen(FIRST_FRAME - j, LOOK_MODE, group))
                                             : build.enemy<Chick>(group);
            WaveBuilder::setModes(member, MEMBER_HEADING, MEMBER_REPEAT);
            // Heading -PI / 2 faces straight down as the members come in.
            WaveBuilder::placeAt(member, entry, -PI * 0.5f);
            WaveBuilder::append(member, WaveBuilder::wait(ENTRY_WAIT));
            // With four members, a step of 1/3 spans the whole line and a step of 1/6 covers only
            // its first half. Each leg blends over 2 seconds toward its spacing, measured against
            // the anchor.
            for (float step : {SPREAD_STEP, BUNCHED_STEP})
                WaveBuilder::append(member, WaveBuilder::followTrackSpaced(line, 0.0f, step, anchor, SWITCH_BLEND,
                                                                           SWITCH_BLEND_RATE, SWITCH_SECONDS));
        }
    }
}

void WaveSector::rpc_local_createWave() { RpcWaveSectorCreateWave::send(this); }
