/*
 * Fills each cell of an 8 by 4 grid with two enemies: a half-size, coinless egg shell holding a
 * chick, and a Vorlen. Both get the same heading mode and repeat through setFlight. Both drop from
 * above the field on a Bezier to the cell, then corner-dance on the same square half a turn apart.
 * shellWithChick builds the shell, gives the held chick its own wander motion and returns the
 * shell, so the grid loop treats it like any other enemy.
 */
#include "waves/WaveClassic2x2B.h"
#include "enemies/Chick.h"
#include "enemies/EggShellCoin.h"
#include "enemies/Vorlen.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <numbers>

const RuntimeClassRecord WaveClassic2x2B::classRecord =
    registeredClassById<WaveClassic2x2B, Wave, gameclassid::WAVECLASSIC2X2B>("WaveClassic2x2B");
const RuntimeClassRecord* WaveClassic2x2B::getClass() const { return &classRecord; }

struct RpcWaveClassic2x2BCreateWave
    : RemoteCall<gameclassid::WAVECLASSIC2X2B_CREATEWAVE, &WaveClassic2x2B::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The grid covers 0.8 of the field's width and 0.4 of its height above the middle.
constexpr float GRID_WIDTH = 0.8f;
constexpr float GRID_TOP = 0.4f;
constexpr float ENTRY_HEIGHT = 0.575f;
constexpr float TANGENT = 100.0f;
constexpr float ENTRY_SPEED = 1.0f;
constexpr float ENTRY_SECONDS = 0.5f;
constexpr float RADIUS = 25.0f;
constexpr float SHELL_SCALE = 0.5f;
constexpr int NO_COIN = 0;
constexpr int FIRST_FRAME = 20;
constexpr int LOOK_MODE = 2;
constexpr int HEADING_MODE = 1;
constexpr int ENTRY_ONCE = 2;
// Where a hatched chick roams, in fractions of the half play field.
constexpr float ROAM_SPEED = 100.0f;
constexpr float ROAM_LEFT = -0.8f;
constexpr float ROAM_TOP = 0.8f;
constexpr float ROAM_RIGHT = 0.8f;
constexpr float ROAM_BOTTOM = -0.5f;

// Used for both the held chick and each cell's shell or Vorlen, so all of them share one heading
// mode and repeat value.
void setFlight(Enemy* enemy)
{
    MotionSequencer* flight = enemy->getMotionSequencer();
    flight->rpc_local_setHeadingMode(HEADING_MODE);
    flight->rpc_local_setRepeat(ENTRY_ONCE);
}

// A shell of half size, without a coin, holding a chick that roams once it hatches.
Enemy* shellWithChick(WaveBuilder& build)
{
    // The shell is created at half scale and holds no coin.
    auto* shell = build.eggShell<EggShellCoin>(SHELL_SCALE, NO_COIN);
    auto* chick = build.held<Chick>();
    setFlight(chick);
    WaveBuilder::append(chick, WaveBuilder::wander(ROAM_SPEED, ROAM_LEFT, ROAM_TOP, ROAM_RIGHT, ROAM_BOTTOM));
    // The chick is handed to the shell as its contents. Only the shell is returned and gets the
    // entry and dance motions; the chick keeps only its wander.
    shell->rpc_local_setContents(chick);
    return shell;
}

}

WaveClassic2x2B::WaveClassic2x2B() { titleText = textid::WAVECLASSIC2X2B; }

void WaveClassic2x2B::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float w = build.width();
    float h = build.height();
    for (int i = 0; i < COLUMNS; ++i)
        for (int j = 0; j < ROWS; ++j) {
            // Cell x runs from -0.4w at column 0 to +0.4w at column 7. Cell y falls from 0.4h on
            // the top row to 0 on the bottom row.
            Vector3 cell{-0.5f * GRID_WIDTH * w + GRID_WIDTH * w * static_cast<float>(i) / (COLUMNS - 1),
                         GRID_TOP * h * (1.0f - static_cast<float>(j) / (ROWS - 1)), 0.0f};
            for (int k = 0; k < 2; ++k) {
                // In each cell, k = 0 makes the shell and k = 1 the Vorlen. The Vorlen's frame is
                // i + j + 20, so cell (2, 1) uses 23.
                Enemy* enemy = k == 0 ? shellWithChick(build) : build.vorlen(i + j + FIRST_FRAME, LOOK_MODE, nullptr);
                setFlight(enemy);
                // Doubling cell.x spreads the starts wider than the grid. Column 0 starts at -0.8w
                // while its cell is at -0.4w, all at 0.575h.
                WaveBuilder::append(enemy, WaveBuilder::bezier(Vector3{2.0f * cell.x, ENTRY_HEIGHT * h, 0.0f},
                                                               Vector3{0.0f, -TANGENT, 0.0f}, cell,
                                                               Vector3{0.0f, TANGENT, 0.0f}, ENTRY_SPEED,
                                                               ENTRY_SECONDS));
                // The shell starts at 0.75π and the Vorlen at 1.75π, opposite corners of the same
                // square. Both turn by π/2.
                WaveBuilder::cornerDance(enemy, cell, RADIUS, static_cast<float>(k) * PI + 0.75f * PI, 0.5f * PI);
            }
        }
}

void WaveClassic2x2B::rpc_local_createWave() { RpcWaveClassic2x2BCreateWave::send(this); }
