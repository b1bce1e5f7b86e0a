/*
 * Builds campaign waves 11 and 101. local_showTitle draws the base title and then adds a zone
 * sign. local_createWave fills an 8 × 4 grid. For each slot it makes a FormationAnchor post that
 * slides in on an eased Bézier, and a Vorlen that runs a Lissajous motion around that post. Posts
 * and Vorlens are added alternately to one timed group with a 0.1 interval. Variant 1 also gives
 * each Vorlen a bubble.
 */
#include "waves/WaveClassicWobble.h"
#include "enemies/Bubble.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "render/QelGraphics.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveClassicWobble::classRecord =
    registeredClassById<WaveClassicWobble, Wave, gameclassid::WAVECLASSICWOBBLE>("WaveClassicWobble");
const RuntimeClassRecord* WaveClassicWobble::getClass() const { return &classRecord; }

struct RpcWaveClassicWobbleShowTitle
    : RemoteCall<gameclassid::WAVECLASSICWOBBLE_SHOWTITLE, &WaveClassicWobble::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveClassicWobbleCreateWave
    : RemoteCall<gameclassid::WAVECLASSICWOBBLE_CREATEWAVE, &WaveClassicWobble::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr double RELEASE_INTERVAL = 0.1;
// The places: 500 across from the right, rows from 20 up to 220.
constexpr float COLUMN_SPAN = 500.0f;
constexpr float BOTTOM_ROW = 20.0f;
constexpr float ROW_SPAN = 200.0f;
constexpr float ENTRY_SIDE = -0.55f;
constexpr float ENTRY_TANGENT = 100.0f;
constexpr float SLIDE_SPEED = 0.25f;
constexpr int SLIDE_EASING = 5;
constexpr float WOBBLE_RADIUS = 60.0f;
constexpr float WOBBLE_RATE = 0.1f;
constexpr int FIRST_FRAME = 8;
constexpr int LOOK_MODE = 2;
constexpr int HEADING_MODE = 1;
// Variant 1's bubbles: radius 40, first popped after 5 s, then 2 s shown and 2 s popped.
constexpr float BUBBLE_RADIUS = 40.0f;
constexpr double BUBBLE_FIRST_POP = 5.0;
constexpr double BUBBLE_SHOWN = 2.0;
constexpr double BUBBLE_POPPED = 2.0;
constexpr float SIGN_ACROSS = 0.4f;
constexpr float SIGN_DOWN = -0.4f;
constexpr float SIGN_RADIUS = 100.0f;

}

WaveClassicWobble::WaveClassicWobble() { titleText = textid::WAVECLASSICWOBBLE; }

void WaveClassicWobble::local_showTitle()
{
    Wave::local_showTitle();
    // The sign's position is a fraction of the logical screen size, scaled by zoom. For example,
    // 800 × 600 at zoom 1 puts it at (320, −240), with radius 100.
    float screenWidth = static_cast<float>(qel->pQelGraphics->logicalWidth);
    float screenHeight = static_cast<float>(qel->pQelGraphics->logicalHeight);
    rpc_client_createZoneSign(SIGN_ACROSS * screenWidth * zoom, SIGN_DOWN * screenHeight * zoom, 0.0f, SIGN_RADIUS,
                              true);
}

void WaveClassicWobble::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    EnemyGroupTimed* release = build.timedGroup(0.0, RELEASE_INTERVAL);
    for (int i = 0; i < COLUMNS; ++i)
        for (int j = 0; j < ROWS; ++j) {
            // x = 250 − i / 7 × 500 fills the columns from the right (i = 0 at 250, i = 7 at
            // −250). y = 20 + j / 3 × 200 gives rows 20 to 220.
            Vector3 place{COLUMN_SPAN * 0.5f - static_cast<float>(i) / (COLUMNS - 1) * COLUMN_SPAN,
                          BOTTOM_ROW + static_cast<float>(j) / (ROWS - 1) * ROW_SPAN, 0.0f};
            FormationAnchor* post = build.enemy<FormationAnchor>(release);
            post->getMotionSequencer()->rpc_local_setHeadingMode(HEADING_MODE);
            // The slide starts at −0.55 of the width, at the place's own height, heading right
            // with tangent 100. It arrives with an upward tangent of half the height.
            MotionBezier* slide = WaveBuilder::bezier(Vector3{ENTRY_SIDE * build.width(), place.y, 0.0f},
                                                      Vector3{ENTRY_TANGENT, 0.0f, 0.0f}, place,
                                                      Vector3{0.0f, 0.5f * build.height(), 0.0f}, SLIDE_SPEED);
            slide->rpc_local_setEasing(SLIDE_EASING);
            WaveBuilder::append(post, slide);

            // Frames are i + j + 8, giving 8 up to 18, so each diagonal of the grid shares a
            // frame.
            Vorlen* vorlen = build.vorlen(i + j + FIRST_FRAME, LOOK_MODE, release);
            vorlen->getMotionSequencer()->rpc_local_setHeadingMode(HEADING_MODE);
            // The Lissajous motion takes the post as its parent, so the Vorlen wobbles with radius
            // 60 around wherever the post currently is.
            WaveBuilder::append(vorlen, WaveBuilder::lissajous(WOBBLE_RADIUS, WOBBLE_RATE, post));
            if (variant == 1)
                build.bubble(vorlen, nullptr, BUBBLE_RADIUS, BUBBLE_FIRST_POP, BUBBLE_SHOWN, BUBBLE_POPPED);
        }
}

void WaveClassicWobble::rpc_local_showTitle() { RpcWaveClassicWobbleShowTitle::send(this); }
void WaveClassicWobble::rpc_local_createWave() { RpcWaveClassicWobbleCreateWave::send(this); }
