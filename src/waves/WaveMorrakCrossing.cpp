/*
 * Sends CHAINS chains of Morraks across the field. A launcher group releases one chain group every
 * CHAIN_INTERVAL, and each chain group releases its Morraks MORRAK_INTERVAL apart. Every Morrak in
 * a chain follows the same four-point curve and is then removed. drawChain sets each chain's
 * length, turning point and heights from the shared generator, spriteVariant sets its sprite and
 * direction sets its side.
 */
#include "waves/WaveMorrakCrossing.h"
#include "enemies/Morrak.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/NetRole.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIdsPlanetsSixToEight.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "net/NetRandom.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>

const RuntimeClassRecord WaveMorrakCrossing::classRecord =
    registeredClassById<WaveMorrakCrossing, Wave, gameclassid::WAVEMORRAKCROSSING>("WaveMorrakCrossing");
const RuntimeClassRecord* WaveMorrakCrossing::getClass() const { return &classRecord; }

struct RpcWaveMorrakCrossingShowTitle
    : RemoteCall<gameclassid::WAVEMORRAKCROSSING_SHOWTITLE, &WaveMorrakCrossing::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveMorrakCrossingCreateWave
    : RemoteCall<gameclassid::WAVEMORRAKCROSSING_CREATEWAVE, &WaveMorrakCrossing::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// Up to three Morraks a chain per variant step.
constexpr int LENGTH_PER_VARIANT = 3;
// The turning point within 0.8 half widths of the middle.
constexpr float TURN_SPREAD = 1.6f;
// Entry and exit heights from half a half height below the middle to 0.9
// above it, at least 0.2 half heights apart.
constexpr float HEIGHT_SPREAD = 1.4f;
constexpr float HEIGHT_LOW = 0.5f;
constexpr float MIN_STEP = 0.2f;
// The exit is drawn again at most this often; the last draw stands.
constexpr int MAX_REDRAWS = 64;
// The chains' sprite variants cycle through five of the seven.
constexpr int SPRITE_CYCLE = 5;
constexpr int SPRITE_SHIFT = 6;
// In and out a tenth of a half width beyond the side edges.
constexpr float SIDE_OUTSIDE = 1.1f;
constexpr float TANGENT = 100.0f;
constexpr int MIXED_PATH = 2;
constexpr int HEADING_FIXED = 0;

}

WaveMorrakCrossing::WaveMorrakCrossing()
{
    headerText = textid::WAVEMORRAKCROSSING1;
    titleText = textid::WAVEMORRAKCROSSING2;
    bCleanSweep = true;
}

// Only chain % 5 varies the result, so chain 5 repeats chain 0's sprite.
int WaveMorrakCrossing::spriteVariant(int chain) { return (chain % SPRITE_CYCLE + SPRITE_SHIFT) % Morrak::VARIANTS; }

// Variant 0 always gives -1. From variant 1 on, even chains give -1 and odd chains +1, e.g. chains
// 0, 1 and 2 give -1, +1 and -1.
int WaveMorrakCrossing::direction(int waveVariant, int chain) { return waveVariant > 0 && chain % 2 == 1 ? 1 : -1; }

WaveMorrakCrossing::Chain WaveMorrakCrossing::drawChain(NetRandom& random, int waveVariant, float hw, float hh)
{
    Chain chain;
    // The bound passed to getI is 3 for variant 0 and 6 for variant 1; the +1 keeps the length
    // from being zero.
    chain.length = static_cast<int>(random.getI(LENGTH_PER_VARIANT * (waveVariant + 1))) + 1;
    chain.turnX = random.getF(TURN_SPREAD * hw) - TURN_SPREAD * 0.5f * hw;
    chain.entryY = random.getF(HEIGHT_SPREAD * hh) - HEIGHT_LOW * hh;
    // With hh = 300, heights fall between -150 and 270 and must differ by at least 60.
    chain.exitY = random.getF(HEIGHT_SPREAD * hh) - HEIGHT_LOW * hh;
    // The loop always ends. Each chain uses four or more draws, so every later chain's values
    // depend on how many redraws came before.
    for (int i = 0; i < MAX_REDRAWS && std::fabs(chain.entryY - chain.exitY) < MIN_STEP * hh; ++i)
        chain.exitY = random.getF(HEIGHT_SPREAD * hh) - HEIGHT_LOW * hh;
    return chain;
}

void WaveMorrakCrossing::local_showTitle()
{
    // Set before the base call, which shows the title; variant 0 keeps whatever subtitle the wave
    // already holds.
    if (variant > 0)
        subtitleText = textid::WAVEMORRAKCROSSING3;
    Wave::local_showTitle();
}

void WaveMorrakCrossing::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hw = build.width() * 0.5f;
    float hh = build.height() * 0.5f;
    NetRandom& random = theRole()->random;
    EnemyGroupTimed* launcher = build.timedGroup(0.0, CHAIN_INTERVAL);
    for (int i = 0; i < CHAINS; ++i) {
        // Each chain group is handed to the launcher, which releases them in turn.
        EnemyGroupTimed* chainGroup = build.timedGroup(0.0, MORRAK_INTERVAL, launcher);
        Chain chain = drawChain(random, variant, hw, hh);
        int sprite = spriteVariant(i);
        float d = static_cast<float>(direction(variant, i));
        // The same horizontal tangent, signed by d, is used at all four points.
        Vector3 tangent{TANGENT * d, 0.0f, 0.0f};
        for (int n = 0; n < chain.length; ++n) {
            Morrak* morrak = build.morrak(sprite, chainGroup);
            morrak->getMotionSequencer()->rpc_local_setHeadingMode(HEADING_FIXED);
            MotionBezier* path = WaveBuilder::bezier(CROSSING_RATE, true);
            path->rpc_local_setPathStyle(MIXED_PATH);
            // For d = -1 the path enters at +1.1 hw and leaves at -1.1 hw. The middle two points
            // share x = d × turnX, so the step up or down happens at the turning point, mirrored
            // for chains from the other side.
            path->rpc_local_addPoint(Vector3{-SIDE_OUTSIDE * d * hw, chain.entryY, 0.0f}, tangent);
            path->rpc_local_addPoint(Vector3{d * chain.turnX, chain.entryY, 0.0f}, tangent);
            path->rpc_local_addPoint(Vector3{d * chain.turnX, chain.exitY, 0.0f}, tangent);
            path->rpc_local_addPoint(Vector3{SIDE_OUTSIDE * d * hw, chain.exitY, 0.0f}, tangent);
            WaveBuilder::append(morrak, path);
            // The removal step follows the path, so each Morrak is taken away once it is past the
            // far edge.
            WaveBuilder::append(morrak, WaveBuilder::remove());
        }
    }
}

void WaveMorrakCrossing::rpc_local_showTitle() { RpcWaveMorrakCrossingShowTitle::send(this); }
void WaveMorrakCrossing::rpc_local_createWave() { RpcWaveMorrakCrossingCreateWave::send(this); }
