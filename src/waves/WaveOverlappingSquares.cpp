/*
 * Builds two overlapping grids of small closed square tracks and sends every enemy gliding onto
 * one from above the top edge. local_showTitle widens the field by ZOOMED. local_createWave then
 * fills Grid A with pairs of chicks and Grid B with pairs of Vorlens, with astronauts on Grid A's
 * middle square; each pair shares one track, half a lap apart. centreOf, squareTrack and glideOnto
 * turn a Grid's numbers into positions, tracks and entry motion.
 */
#include "waves/WaveOverlappingSquares.h"
#include "enemies/Astronaut.h"
#include "enemies/Chick.h"
#include "enemies/Vorlen.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsLastPlanets.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <numbers>

const RuntimeClassRecord WaveOverlappingSquares::classRecord =
    registeredClassById<WaveOverlappingSquares, Wave, gameclassid::WAVEOVERLAPPINGSQUARES>("WaveOverlappingSquares");
const RuntimeClassRecord* WaveOverlappingSquares::getClass() const { return &classRecord; }

// Registered only: the controller sends the base's calls.
struct RpcWaveOverlappingSquaresShowTitle
    : RemoteCall<gameclassid::WAVEOVERLAPPINGSQUARES_SHOWTITLE, &WaveOverlappingSquares::local_showTitle,
                 RPC::RPC_LOCAL> {};
struct RpcWaveOverlappingSquaresCreateWave
    : RemoteCall<gameclassid::WAVEOVERLAPPINGSQUARES_CREATEWAVE, &WaveOverlappingSquares::local_createWave,
                 RPC::RPC_LOCAL> {};

// Grid A: 5 x 5 centres 125 apart from (-250, 350), run counter-clockwise by
// pairs half a lap apart, entering from twice their square's x. Grid B: 4 x 4
// centres over A's gaps from (-188, 288), run clockwise, entering from three
// times their square's x.
const WaveOverlappingSquares::Grid WaveOverlappingSquares::GRID_A = {5, -250.0f, 350.0f, 500.0f, 0.1f, {0.0f, 0.5f}, 2.0f};
// Grid B's centres are 376 / 3 = 125.33 apart from -188, close to the midpoints of A's columns
// (-187.5, -62.5, ...). Its tracks differ from A's only in the sign of the rate.
const WaveOverlappingSquares::Grid WaveOverlappingSquares::GRID_B = {4, -188.0f, 288.0f, 376.0f, -0.1f, {0.125f, 0.625f},
                                                                     3.0f};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// A square of side 100 with curved corners, a mixed track.
constexpr int TRACK_STYLE = 2;
constexpr float HALF_SIDE = 50.0f;
constexpr float CORNER_TANGENT = 25.0f;
// Enemies enter 1.15 half heights up, facing up, and glide onto their
// square in 5 s, decelerating.
constexpr float ENTRY_HEIGHT = 1.15f;
constexpr int GLIDE_BLEND = 3;
constexpr float GLIDE_RATE = 0.2f;
constexpr int HEADING_MODE = 1;
// Grid B's Vorlens look at the local player, in body frame 11 or 35 by their offset.
constexpr int VORLEN_LOOK = 2;
constexpr int VORLEN_FRAMES[2] = {11, 35};

// The corners run top-right, top-left, bottom-left, bottom-right. Each has a diagonal tangent of
// 25 per axis, and closing the track joins the last corner back to the first.
PathTrack* squareTrack(WaveBuilder& build, Vector3 c, float rate)
{
    PathTrack* track = build.track(TRACK_STYLE, rate, 0.0f);
    const float h = HALF_SIDE;
    const float t = CORNER_TANGENT;
    track->rpc_local_addPoint(Vector3{c.x + h, c.y + h, 0.0f}, Vector3{-t, t, 0.0f});
    track->rpc_local_addPoint(Vector3{c.x - h, c.y + h, 0.0f}, Vector3{-t, -t, 0.0f});
    track->rpc_local_addPoint(Vector3{c.x - h, c.y - h, 0.0f}, Vector3{t, -t, 0.0f});
    track->rpc_local_addPoint(Vector3{c.x + h, c.y - h, 0.0f}, Vector3{t, t, 0.0f});
    track->rpc_local_close();
    return track;
}

Vector3 centreOf(const WaveOverlappingSquares::Grid& grid, int column, int row)
{
    // Example: Grid A's step is 500 / 4 = 125, so column 4, row 2 lies at (250, 100); rows count
    // downward from top.
    float step = grid.span / static_cast<float>(grid.size - 1);
    return {grid.left + step * static_cast<float>(column), grid.top - step * static_cast<float>(row), 0.0f};
}

void glideOnto(Enemy* enemy, PathTrack* track, float offset, Vector3 centre, float spread, float hh)
{
    // The enemy enters at spread x centre.x: Grid A's column at x = 250 comes in from 500, and
    // Grid B's at 188 from 564. All enter at 1.15 half heights, facing up, and the track segment
    // blends them onto their offset over 5 s (rate 0.2).
    WaveBuilder::placeAt(enemy, Vector3{spread * centre.x, ENTRY_HEIGHT * hh, 0.0f}, PI / 2.0f);
    WaveBuilder::append(enemy, WaveBuilder::followTrack(track, offset, nullptr, GLIDE_BLEND, GLIDE_RATE));
}

void headingMode(Enemy* enemy) { enemy->getMotionSequencer()->rpc_local_setHeadingMode(HEADING_MODE); }

}

WaveOverlappingSquares::WaveOverlappingSquares() { titleText = textid::WAVEOVERLAPPINGSQUARES; }

void WaveOverlappingSquares::local_showTitle()
{
    Wave::local_showTitle();
    // Set after the base call, so 1.5 remains even if the base call sets zoom.
    zoom = ZOOMED;
}

void WaveOverlappingSquares::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hh = 0.5f * build.height();
    // 5 / 2 = 2: the square at column 2, row 2, centred at (0, 100), gets astronauts instead of
    // chicks.
    const int middle = GRID_A.size / 2;

    for (int j = 0; j < GRID_A.size; ++j)
        for (int i = 0; i < GRID_A.size; ++i) {
            Vector3 centre = centreOf(GRID_A, j, i);
            PathTrack* track = squareTrack(build, centre, GRID_A.rate);
            for (float offset : GRID_A.offsets) {
                // Both offsets on the middle square take astronauts, leaving 48 chicks and two
                // astronauts. The cast gives both branches of the conditional one pointer type.
                Enemy* enemy = j == middle && i == middle ? static_cast<Enemy*>(build.enemy<Astronaut>())
                                                          : build.enemy<Chick>();
                headingMode(enemy);
                glideOnto(enemy, track, offset, centre, GRID_A.entrySpread, hh);
            }
        }

    for (int k = 0; k < GRID_B.size; ++k)
        for (int l = 0; l < GRID_B.size; ++l) {
            Vector3 centre = centreOf(GRID_B, k, l);
            PathTrack* track = squareTrack(build, centre, GRID_B.rate);
            for (int n = 0; n < 2; ++n) {
                Vorlen* vorlen = build.enemy<Vorlen>();
                // n selects offset and body frame together: 0.125 with frame 11 and 0.625 with
                // frame 35, for 32 Vorlens in all.
                vorlen->rpc_local_setSkinStyle(0, VORLEN_FRAMES[n]);
                vorlen->rpc_local_setLookMode(VORLEN_LOOK);
                headingMode(vorlen);
                glideOnto(vorlen, track, GRID_B.offsets[n], centre, GRID_B.entrySpread, hh);
            }
        }
}

void WaveOverlappingSquares::rpc_local_showTitle() { RpcWaveOverlappingSquaresShowTitle::send(this); }
void WaveOverlappingSquares::rpc_local_createWave() { RpcWaveOverlappingSquaresCreateWave::send(this); }
