/*
 * Runs the third-planet wave as a short script on the base's state machine. createWave speaks,
 * makes the BossEggCannonA and schedules STATE_HEN. Each state change then does its step and
 * schedules the next. With the header's delays, the hen arrives at 9.5 s and the messages and zoom
 * come at 12.5 s, when STATE_FIGHT begins at once. isComplete holds the wave open until that state
 * is reached.
 */
#include "waves/WaveBossMotherZuv.h"
#include "bosses/BossEggCannonA.h"
#include "bosses/BossMotherZuv4A.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsEggCannon.h"
#include "game/GameController.h"
#include "text/TextIds.h"

const RuntimeClassRecord WaveBossMotherZuv::classRecord =
    registeredClassById<WaveBossMotherZuv, Wave, gameclassid::WAVEBOSSMOTHERZUV>("WaveBossMotherZuv");
const RuntimeClassRecord* WaveBossMotherZuv::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcWaveBossMotherZuvOnStateChange
    : RemoteCall<WAVEBOSSMOTHERZUV_ONSTATECHANGE, &WaveBossMotherZuv::local_onStateChange, RPC::RPC_LOCAL> {};
struct RpcWaveBossMotherZuvShowTitle
    : RemoteCall<WAVEBOSSMOTHERZUV_SHOWTITLE, &WaveBossMotherZuv::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveBossMotherZuvCreateWave
    : RemoteCall<WAVEBOSSMOTHERZUV_CREATEWAVE, &WaveBossMotherZuv::local_createWave, RPC::RPC_LOCAL> {};

WaveBossMotherZuv::WaveBossMotherZuv() { titleText = textid::WAVEBOSSMOTHERHEN4; }

WaveBoss::Look WaveBossMotherZuv::look() const { return {MUSIC_EGG_CANNON, ZOOMED, RIGHTWARDS}; }

void WaveBossMotherZuv::local_showTitle() { WaveBoss::local_showTitle(); }

void WaveBossMotherZuv::local_createWave()
{
    say(textid::BUBBLEEGGCANNONA);
    make(&BossEggCannonA::classRecord, [](Enemy& cannon) { static_cast<BossEggCannonA&>(cannon).rpc_local_construct(); });
    // This schedules the hen 9.5 s after the wave is created. Each later step is chained from
    // local_onStateChange.
    gotoState(STATE_HEN, HEN_DELAY);
}

void WaveBossMotherZuv::netCopy(Packet* packet) { copyScript(packet); }

// The state test comes first, so the base check counts only once the fight has begun. Until then,
// the cannon escaping leaves the wave open.
bool WaveBossMotherZuv::isComplete() { return state >= STATE_FIGHT && WaveBoss::isComplete(); }

void WaveBossMotherZuv::local_onStateChange()
{
    GameController& gc = controller("WaveBossMotherZuv::local_onStateChange");
    switch (state) {
    case STATE_HEN:
        say(textid::BUBBLECOMEBACK);
        // The hen is made without a construct lambda, unlike the cannon.
        make(&BossMotherZuv4A::classRecord);
        gotoState(STATE_MESSAGES, MESSAGES_DELAY);
        break;
    case STATE_MESSAGES:
        // The two lines go to message slots 1 and 2, each shown for 3 s, both with an empty extra
        // string.
        gc.rpc_local_setMessage(1, textid::WAVEBOSSMOTHERHEN4REVISION1, "", MESSAGE_SECONDS);
        gc.rpc_local_setMessage(2, textid::WAVEBOSSMOTHERHEN4REVISION2, "", MESSAGE_SECONDS);
        // Closing in to twice the size at rate 1 takes 1 s.
        gc.rpc_local_setZoom(FIGHT_ZOOM, FIGHT_ZOOM_RATE);
        gotoState(STATE_FIGHT, 0.0);
        break;
    // STATE_FIGHT and any other state schedule nothing more, so the script stops there.
    default:
        break;
    }
}

void WaveBossMotherZuv::rpc_local_onStateChange() { RpcWaveBossMotherZuvOnStateChange::send(this); }
void WaveBossMotherZuv::rpc_local_showTitle() { RpcWaveBossMotherZuvShowTitle::send(this); }
void WaveBossMotherZuv::rpc_local_createWave() { RpcWaveBossMotherZuvCreateWave::send(this); }
