/*
 * Fills an 8 by 4 grid with four enemies per cell. Odd cells get chicks and even cells get
 * Vorlens. Each enemy gets its motion sequencer settings and a Bezier drop from above to its cell.
 * It then corner-dances on a square whose size and turning direction depend on the cell's parity.
 * local_showTitle runs the base title and then sets zoom to ZOOMED. Each local method has an rpc_
 * wrapper that only sends its remote call.
 */
#include "waves/WaveClassic2x2C.h"
#include "enemies/Chick.h"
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

const RuntimeClassRecord WaveClassic2x2C::classRecord =
    registeredClassById<WaveClassic2x2C, Wave, gameclassid::WAVECLASSIC2X2C>("WaveClassic2x2C");
const RuntimeClassRecord* WaveClassic2x2C::getClass() const { return &classRecord; }

struct RpcWaveClassic2x2CShowTitle
    : RemoteCall<gameclassid::WAVECLASSIC2X2C_SHOWTITLE, &WaveClassic2x2C::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveClassic2x2CCreateWave
    : RemoteCall<gameclassid::WAVECLASSIC2X2C_CREATEWAVE, &WaveClassic2x2C::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The grid covers 0.8 of the field's width, its rows from 0.35 of the
// field's height down to -0.15.
constexpr float GRID_WIDTH = 0.8f;
constexpr float TOP_ROW = 0.35f;
constexpr float BOTTOM_ROW = -0.15f;
constexpr float ENTRY_HEIGHT = 0.575f;
constexpr float TANGENT = 100.0f;
constexpr float ENTRY_SPEED = 0.5f;
constexpr float ENTRY_SECONDS = 1.5f;
// Even cells dance on squares of radius 65, odd cells on 35.
constexpr float MID_RADIUS = 50.0f;
constexpr float RADIUS_STEP = 15.0f;
constexpr int LOOK_MODE = 2;
constexpr int HEADING_MODE = 1;
constexpr int ENTRY_ONCE = 2;

}

WaveClassic2x2C::WaveClassic2x2C() { titleText = textid::WAVECLASSIC2X2C; }

void WaveClassic2x2C::local_showTitle()
{
    Wave::local_showTitle();
    // zoom changes only after the base call returns, so the base title code still sees the earlier
    // zoom.
    zoom = ZOOMED;
}

void WaveClassic2x2C::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float w = build.width();
    float h = build.height();
    for (int i = 0; i < COLUMNS; ++i)
        for (int j = 0; j < ROWS; ++j) {
            // A cell is odd when i + j is odd, so chicks and Vorlens alternate like a
            // checkerboard.
            bool bOdd = (i + j) % 2 == 1;
            float side = bOdd ? 1.0f : -1.0f;
            float row = static_cast<float>(j) / (ROWS - 1);
            // Cell y goes from 0.35h on the top row to -0.15h on the bottom row. Row 1 sits at
            // 0.35h - 0.5h/3 ≈ 0.183h. x spans -0.4w to +0.4w.
            Vector3 cell{-0.5f * GRID_WIDTH * w + GRID_WIDTH * w * static_cast<float>(i) / (COLUMNS - 1),
                         TOP_ROW * h + (BOTTOM_ROW - TOP_ROW) * h * row, 0.0f};
            for (int k = 0; k < PER_CELL; ++k) {
                // The Vorlen frame j + 8 * i is different for every cell, from 0 to 31. All four
                // Vorlens of one cell share it.
                Enemy* enemy = bOdd ? static_cast<Enemy*>(build.enemy<Chick>())
                                    : build.vorlen(j + COLUMNS * i, LOOK_MODE, nullptr);
                MotionSequencer* flight = enemy->getMotionSequencer();
                flight->rpc_local_setHeadingMode(HEADING_MODE);
                flight->rpc_local_setRepeat(ENTRY_ONCE);
                // The drop starts above the field at twice the cell's x.
                WaveBuilder::append(enemy, WaveBuilder::bezier(Vector3{2.0f * cell.x, ENTRY_HEIGHT * h, 0.0f},
                                                               Vector3{0.0f, -TANGENT, 0.0f}, cell,
                                                               Vector3{0.0f, TANGENT, 0.0f}, ENTRY_SPEED,
                                                               ENTRY_SECONDS));
                // Odd cells dance on radius 50 - 15 = 35 and even cells on 65. Their turns of +π/2
                // and -π/2 are opposite. The start angles 0.75π, 1.25π, 1.75π and 2.25π put the
                // four members on successive corners a quarter turn apart.
                WaveBuilder::cornerDance(enemy, cell, MID_RADIUS - RADIUS_STEP * side,
                                         static_cast<float>(k) * 0.5f * PI + 0.75f * PI, side * 0.5f * PI);
            }
        }
}

void WaveClassic2x2C::rpc_local_showTitle() { RpcWaveClassic2x2CShowTitle::send(this); }
void WaveClassic2x2C::rpc_local_createWave() { RpcWaveClassic2x2CCreateWave::send(this); }
