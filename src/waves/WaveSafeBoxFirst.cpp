/*
 * Runs the first safe box as a state script. local_createWave enters STATE_BOX, and
 * local_onStateChange does each state's entry work. On the server, tick moves on once the enemy
 * layer, and then the satellite layer, has no live children. The docked state schedules the
 * targets after TARGET_DELAY; the targets state sends them and goes straight to running, the one
 * state in which isComplete can become true. netCopy carries the state to other machines.
 */
#include "waves/WaveSafeBoxFirst.h"
#include "enemies/SafeBox.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include "waves/WaveSafeBox.h"
#include <numbers>

const RuntimeClassRecord WaveSafeBoxFirst::classRecord =
    registeredClassById<WaveSafeBoxFirst, Wave, gameclassid::WAVESAFEBOXFIRST>("WaveSafeBoxFirst");
const RuntimeClassRecord* WaveSafeBoxFirst::getClass() const { return &classRecord; }

struct RpcWaveSafeBoxFirstCreateWave
    : RemoteCall<gameclassid::WAVESAFEBOXFIRST_CREATEWAVE, &WaveSafeBoxFirst::local_createWave, RPC::RPC_LOCAL> {};
struct RpcWaveSafeBoxFirstOnStateChange
    : RemoteCall<gameclassid::WAVESAFEBOXFIRST_ONSTATECHANGE, &WaveSafeBoxFirst::local_onStateChange, RPC::RPC_LOCAL> {};

namespace {

constexpr float HALF_PI = std::numbers::pi_v<float> * 0.5f;
constexpr double TIP_SECONDS = 5.0;
constexpr double FIRE_TIP_SECONDS = 8.0;
// The box enters high on the left and eases into the centre.
constexpr float BOX_ENTRY_HEIGHT = 0.9f;
constexpr int EASE_OUT = 3;
// The targets: spread over 1.2 half widths, they drop in from above the top
// edge to 0.6 half heights in a second, hold until 2 seconds, then wander
// for ever in the upper half.
constexpr float TARGET_SPREAD = 1.2f;
constexpr float TARGET_ENTRY = 1.15f;
constexpr float TARGET_HOLD = 0.6f;
constexpr float TARGET_DROP_RATE = 1.0f;
constexpr float TARGET_HOLD_SECONDS = 2.0f;
constexpr int MAX_FRAME = 44;
constexpr int LOOK_AT_PLAYER = 2;
constexpr int HEADING_ALONG = 1;
constexpr int REPEAT_LAST = 3;
constexpr float WANDER_SPEED = 150.0f;
constexpr float WANDER_TANGENT = 150.0f;

// A null layer counts as empty; children flagged as removed are skipped, so a layer holding only
// removed nodes also counts as empty.
bool hasLiveChildren(const QelBase* layer)
{
    for (const BasicLink* node = layer ? layer->firstChild : nullptr; node; node = node->nextSibling)
        if (!node->bRemoved)
            return true;
    return false;
}

}

WaveSafeBoxFirst::WaveSafeBoxFirst()
{
    headerText = textid::WAVESAFEBOX1;
    titleText = textid::WAVESAFEBOX2;
}

void WaveSafeBoxFirst::local_createWave() { gotoState(STATE_BOX, 0.0); }

int WaveSafeBoxFirst::targetFrame(int i)
{
    // t runs from 0 to 1 over the eight targets; the product is truncated, so i = 0 gives 0, i = 3
    // gives 18 (from 18.86), and i = 7 gives 44.
    float t = static_cast<float>(i) / static_cast<float>(TARGETS - 1);
    return static_cast<int>(static_cast<float>(MAX_FRAME) * t);
}

void WaveSafeBoxFirst::local_onStateChange()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    // STATE_CREATED and STATE_RUNNING need no entry work.
    switch (state) {
    case STATE_BOX:
        showBox();
        // This hint takes a text id and an empty string, while the fire tip passes 0 and an
        // already formatted string.
        gc->showHint(textid::TIPSAFEBOX, "", TIP_SECONDS);
        break;
    case STATE_SATELLITES:
        gc->showHint(textid::TIPSATELLITEDOCK, "", TIP_SECONDS);
        break;
    case STATE_DOCKED:
        // The docked state only schedules the targets, which gives a pause of TARGET_DELAY seconds
        // before they arrive.
        gotoState(STATE_TARGETS, TARGET_DELAY);
        break;
    case STATE_TARGETS:
        say(textid::BUBBLETARGETPRACTICE);
        gc->showHint(0, WaveSafeBox::satelliteFireText(textid::TIPSATELLITEFIRE), FIRE_TIP_SECONDS);
        sendTargets();
        // Moving to running right after the targets are sent lets isComplete defer to
        // Wave::isComplete from then on.
        gotoState(STATE_RUNNING, 0.0);
        break;
    default:
        break;
    }
}

void WaveSafeBoxFirst::showBox()
{
    WaveBuilder build(*GameController::current());
    float hw = build.width() * 0.5f;
    float hh = build.height() * 0.5f;
    SafeBox* box = WaveSafeBox::makeBox(build);
    // The box enters just outside the left edge at 0.9 half heights and eases into the origin; a
    // hold time of 0 keeps it there.
    WaveBuilder::placeAt(box, Vector3{-WaveSafeBox::OUTSIDE * hw, BOX_ENTRY_HEIGHT * hh, 0.0f}, 0.0f);
    WaveSafeBox::glide(box, Vector3{}, EASE_OUT, 0.0f);
}

void WaveSafeBoxFirst::sendTargets()
{
    WaveBuilder build(*GameController::current());
    float hw = build.width() * 0.5f;
    float hh = build.height() * 0.5f;
    for (int i = 0; i < TARGETS; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(TARGETS - 1);
        // x runs from -0.6 to +0.6 half widths in steps of 1.2 / 7 half widths, so target 0 is at
        // -0.6 hw and target 7 at +0.6 hw.
        float x = -TARGET_SPREAD * 0.5f * hw + TARGET_SPREAD * hw * t;
        Vorlen* target = build.vorlen(targetFrame(i), LOOK_AT_PLAYER, nullptr);
        MotionSequencer* sequencer = target->getMotionSequencer();
        // Heading and repeat modes are set on the sequencer before the placement and motions are
        // added.
        sequencer->rpc_local_setHeadingMode(HEADING_ALONG);
        sequencer->rpc_local_setRepeat(REPEAT_LAST);
        // Placed above the top edge at 1.15 half heights, headed PI / 2.
        sequencer->rpc_local_placeAt(Vector3{x, TARGET_ENTRY * hh, 0.0f}, HALF_PI, nullptr);
        WaveBuilder::append(target, WaveBuilder::fixed(Vector3{x, TARGET_HOLD * hh, 0.0f}, HALF_PI, nullptr, EASE_OUT,
                                                       TARGET_DROP_RATE, TARGET_HOLD_SECONDS));
        WaveBuilder::append(target, WaveBuilder::wander(WANDER_SPEED, -0.8f, 0.8f, 0.8f, 0.0f, WANDER_TANGENT));
    }
}

void WaveSafeBoxFirst::tick(double time, double dt)
{
    Wave::tick(time, dt);
    ServerScope server;
    GameController* gc = GameController::current();
    // Only the server advances the script; Wave::tick runs first on every machine.
    if (!server.isActive() || !gc)
        return;
    // The else-if allows at most one transition per tick; in STATE_BOX an empty enemy layer means
    // the box is gone.
    if (state == STATE_BOX && !hasLiveChildren(gc->enemyLayer))
        gotoState(STATE_SATELLITES, 0.0);
    else if (state == STATE_SATELLITES && !hasLiveChildren(gc->satelliteLayer))
        gotoState(STATE_DOCKED, 0.0);
}

bool WaveSafeBoxFirst::isComplete() { return state == STATE_RUNNING && Wave::isComplete(); }

void WaveSafeBoxFirst::netCopy(Packet* packet)
{
    // The state is written after the base wave's data.
    Wave::netCopy(packet);
    serializeState(packet);
}

void WaveSafeBoxFirst::rpc_local_onStateChange() { RpcWaveSafeBoxFirstOnStateChange::send(this); }
void WaveSafeBoxFirst::rpc_local_createWave() { RpcWaveSafeBoxFirstCreateWave::send(this); }
