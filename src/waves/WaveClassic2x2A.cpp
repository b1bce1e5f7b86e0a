/*
 * Places a grid of Vorlens, 8 columns by 4 rows, each created without a group. Each gets its
 * motion sequencer's heading mode and repeat set, then a Bezier entry from beyond one side edge to
 * its cell. A corner dance around that cell follows the entry. The parity of column plus row picks
 * the side a Vorlen enters from and the way its square turns, so neighbours differ in both.
 */
#include "waves/WaveClassic2x2A.h"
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

const RuntimeClassRecord WaveClassic2x2A::classRecord =
    registeredClassById<WaveClassic2x2A, Wave, gameclassid::WAVECLASSIC2X2A>("WaveClassic2x2A");
const RuntimeClassRecord* WaveClassic2x2A::getClass() const { return &classRecord; }

struct RpcWaveClassic2x2ACreateWave
    : RemoteCall<gameclassid::WAVECLASSIC2X2A_CREATEWAVE, &WaveClassic2x2A::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The grid spans 500 across and 200 down from y 220.
constexpr float COLUMN_SPAN = 500.0f;
constexpr float TOP_ROW = 220.0f;
constexpr float ROW_SPAN = 200.0f;
// Each side's half enters from just beyond its edge of the field.
constexpr float ENTRY_SIDE = 0.5f * 1.1f;
constexpr float TANGENT = 100.0f;
constexpr float ENTRY_SPEED = 0.5f;
constexpr float ENTRY_SECONDS = 1.5f;
constexpr float RADIUS = 25.0f;
constexpr int FIRST_FRAME = 8;
constexpr int LOOK_MODE = 2;
constexpr int HEADING_MODE = 1;
constexpr int ENTRY_ONCE = 2;

}

WaveClassic2x2A::WaveClassic2x2A() { titleText = textid::WAVECLASSIC2X2A; }

void WaveClassic2x2A::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    for (int i = 0; i < COLUMNS; ++i)
        for (int j = 0; j < ROWS; ++j) {
            // Even parity gives side -1, which means entry from -0.55w and a turn of -π/2. Odd
            // parity gives +1.
            int parity = (i + j) % 2;
            float side = parity == 0 ? -1.0f : 1.0f;
            // Cell x runs from -250 to +250 in steps of 500/7 ≈ 71.4. Cell y runs from 220 down to
            // 20 in steps of about 66.7.
            Vector3 cell{static_cast<float>(i) / (COLUMNS - 1) * COLUMN_SPAN - COLUMN_SPAN * 0.5f,
                         TOP_ROW - static_cast<float>(j) / (ROWS - 1) * ROW_SPAN, 0.0f};
            // The frame is i + 8 * parity + 8. Column 3 gets 11 on an even cell and 19 on an odd
            // one.
            Vorlen* vorlen = build.vorlen(i + FIRST_FRAME * parity + FIRST_FRAME, LOOK_MODE, nullptr);
            MotionSequencer* flight = vorlen->getMotionSequencer();
            flight->rpc_local_setHeadingMode(HEADING_MODE);
            flight->rpc_local_setRepeat(ENTRY_ONCE);
            // The entry starts at y 0 just outside the chosen edge with a downward tangent of 100.
            // It ends on the cell with an upward tangent of 100.
            WaveBuilder::append(vorlen, WaveBuilder::bezier(Vector3{side * build.width() * ENTRY_SIDE, 0.0f, 0.0f},
                                                            Vector3{0.0f, -TANGENT, 0.0f}, cell,
                                                            Vector3{0.0f, TANGENT, 0.0f}, ENTRY_SPEED, ENTRY_SECONDS));
            // Every Vorlen starts its square at 0.75π. Only the turn, ±π/2 from side, differs
            // between neighbours.
            WaveBuilder::cornerDance(vorlen, cell, RADIUS, 0.75f * PI, side * 0.5f * PI);
        }
}

void WaveClassic2x2A::rpc_local_createWave() { RpcWaveClassic2x2ACreateWave::send(this); }
