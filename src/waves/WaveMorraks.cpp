/*
 * Builds a block of Morraks that walks a zig-zag track down the field. A PathTrack gets
 * TRACK_TURNS corners, and an EnemyGroup block follows it from above the top edge, then falls
 * below the bottom edge and is removed. COLUMNS by ROWS Morraks sit at slots relative to the
 * block. From variant 1 on, each Morrak also loops a dive out of the bottom, a jump to above the
 * top and a return to its slot, timed by its column and row.
 */
#include "waves/WaveMorraks.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/Morrak.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsPlanetsSixToEight.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveMorraks::classRecord =
    registeredClassById<WaveMorraks, Wave, gameclassid::WAVEMORRAKS>("WaveMorraks");
const RuntimeClassRecord* WaveMorraks::getClass() const { return &classRecord; }

struct RpcWaveMorraksCreateWave
    : RemoteCall<gameclassid::WAVEMORRAKS_CREATEWAVE, &WaveMorraks::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr int STRAIGHT_LINES = 1;
constexpr int LINEAR_BLEND = 1;
// The zig-zag starts 0.8 half heights up, 200 wide, stepping 50 down.
constexpr float TRACK_TOP = 0.8f;
constexpr float TRACK_HALF_WIDTH = 100.0f;
constexpr float TRACK_STEP = 50.0f;
// The block waits a half height above the top edge, joins the track within a
// second and falls below the bottom edge within a second once it is done.
constexpr float BLOCK_START_HEIGHT = 2.0f;
constexpr float BLOCK_FALL_DEPTH = -1.15f;
constexpr float BLEND_RATE = 1.0f;
constexpr float FALL_SECONDS = 1.0f;
// The Morraks' slots: columns 100 apart across 500, rows 60 apart down 240.
constexpr float COLUMN_SPAN = 500.0f;
constexpr float ROW_SPAN = 240.0f;
// Dives: out below the bottom edge, back in above the top edge.
constexpr float DIVE_DEPTH = -1.15f;
constexpr float RETURN_HEIGHT = 1.15f;
constexpr float REAPPEAR_SECONDS = 0.1f;
constexpr float FIRST_DIVE = 3.0f;
constexpr float DIVE_STAGGER_PER_COLUMN = 1.0f;
constexpr float DIVE_STAGGER_PER_ROW = 6.0f;
constexpr float DIVE_SLOW = 4.0f;
constexpr float DIVE_FAST = 2.0f;
// The placement is dropped after it has run; the four dive steps then loop.
constexpr int DROP_PLACEMENT_THEN_LOOP = 2;

}

WaveMorraks::WaveMorraks()
{
    titleText = textid::WAVEMORRAKS;
    bCleanSweep = true;
}

// Variant 0 gives every row sprite 0; otherwise row 0 gets ROWS - 1 and the last row gets 0.
int WaveMorraks::spriteVariant(int waveVariant, int row) { return waveVariant == 0 ? 0 : ROWS - 1 - row; }

float WaveMorraks::diveWait(int column, int row)
{
    // For example, column 2, row 1 waits 3 + 2 + 6 = 11 s.
    return FIRST_DIVE + DIVE_STAGGER_PER_COLUMN * static_cast<float>(column) +
           DIVE_STAGGER_PER_ROW * static_cast<float>(row);
}

// Variants 0 and 1 give 4 s and later variants 2 s, though variant 0 builds no dives.
float WaveMorraks::diveSeconds(int waveVariant) { return waveVariant <= 1 ? DIVE_SLOW : DIVE_FAST; }

Vector3 WaveMorraks::trackCorner(int n, float y0)
{
    // Corner n of the zig-zag, starting at height y0, 100 either side of the middle and stepping
    // 50 down.
    return WaveBuilder::zigzagCorner(n, y0, TRACK_HALF_WIDTH, TRACK_STEP);
}

void WaveMorraks::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hh = build.height() * 0.5f;

    // A track with straight lines between corners; every corner is given a zero tangent.
    PathTrack* zigzag = build.track(STRAIGHT_LINES, TRACK_RATE, 0.0f);
    for (int n = 0; n < TRACK_TURNS; ++n)
        zigzag->rpc_local_addPoint(trackCorner(n, TRACK_TOP * hh), Vector3{});

    auto* block = build.enemy<EnemyGroup>();
    // The block starts at x = -100, a half height above the top edge, e.g. at 600 with hh = 300.
    WaveBuilder::placeAt(block, Vector3{-TRACK_HALF_WIDTH, BLOCK_START_HEIGHT * hh, 0.0f}, 0.0f, 0);
    // The time the track needs from 0 to 1, with its rate as the track holds it.
    float walk = static_cast<float>(1.0 / static_cast<double>(TRACK_RATE));
    // walk is given as this step's duration, so the walk lasts as long as the whole track, e.g. 20
    // s at a TRACK_RATE of 0.05.
    WaveBuilder::append(block, WaveBuilder::followTrack(zigzag, 0.0f, nullptr, LINEAR_BLEND, BLEND_RATE, walk));
    // The block then drops straight down to 1.15 half heights below the middle over 1 s, keeping x
    // = -100, and is removed.
    WaveBuilder::append(block, WaveBuilder::fixed(Vector3{-TRACK_HALF_WIDTH, BLOCK_FALL_DEPTH * hh, 0.0f}, 0.0f,
                                                  nullptr, LINEAR_BLEND, BLEND_RATE, FALL_SECONDS));
    WaveBuilder::append(block, WaveBuilder::remove());

    float dive = diveSeconds(variant);
    for (int c = 0; c < COLUMNS; ++c) {
        // Columns spread from -250 to 250: c = 0 gives -250 and c = COLUMNS - 1 gives 250.
        float x = COLUMN_SPAN * static_cast<float>(c) / (COLUMNS - 1) - COLUMN_SPAN * 0.5f;
        for (int r = 0; r < ROWS; ++r) {
            // Rows go down from 0 to -240 relative to the block.
            float y = -ROW_SPAN * static_cast<float>(r) / (ROWS - 1);
            Morrak* morrak = build.morrak(spriteVariant(variant, r), block);
            WaveBuilder::placeAt(morrak, Vector3{x, y, 0.0f}, 0.0f, -1, block);
            // In variant 0 the Morraks only ride with the block.
            if (variant == 0)
                continue;
            // With this repeat mode the wait and the three moves loop, so each cycle waits
            // diveWait again before the next dive.
            morrak->getMotionSequencer()->rpc_local_setRepeat(DROP_PLACEMENT_THEN_LOOP);
            WaveBuilder::append(morrak, WaveBuilder::wait(diveWait(c, r), block));
            // The dive and jump steps pass nullptr where the return step passes block, the group
            // the slot was placed against. The blend rate 1 / dive matches the duration, e.g. 0.5
            // for a 2 s dive.
            WaveBuilder::append(morrak, WaveBuilder::fixed(Vector3{x, DIVE_DEPTH * hh, 0.0f}, 0.0f, nullptr,
                                                           LINEAR_BLEND, 1.0f / dive, dive));
            // With blend 0 and 0.1 s, the Morrak jumps almost at once from below the bottom edge
            // to above the top.
            WaveBuilder::append(morrak, WaveBuilder::fixed(Vector3{x, RETURN_HEIGHT * hh, 0.0f}, 0.0f, nullptr, 0,
                                                           0.0f, REAPPEAR_SECONDS));
            WaveBuilder::append(morrak, WaveBuilder::fixed(Vector3{x, y, 0.0f}, 0.0f, block, LINEAR_BLEND,
                                                           1.0f / dive, dive));
        }
    }
}

void WaveMorraks::rpc_local_createWave() { RpcWaveMorraksCreateWave::send(this); }
