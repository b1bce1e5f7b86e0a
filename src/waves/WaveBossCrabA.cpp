/*
 * Sets up the first crab fight: the ship says its line, then make creates the crab from its class
 * record and adds it to the enemy layer.
 */
#include "waves/WaveBossCrabA.h"
#include "bosses/BossCrabA.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsCrab.h"
#include "text/TextIds.h"

const RuntimeClassRecord WaveBossCrabA::classRecord =
    registeredClassById<WaveBossCrabA, Wave, gameclassid::WAVEBOSSCRABA>("WaveBossCrabA");
const RuntimeClassRecord* WaveBossCrabA::getClass() const { return &classRecord; }

struct RpcWaveBossCrabAShowTitle
    : RemoteCall<gameclassid::WAVEBOSSCRABA_SHOWTITLE, &WaveBossCrabA::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveBossCrabACreateWave
    : RemoteCall<gameclassid::WAVEBOSSCRABA_CREATEWAVE, &WaveBossCrabA::local_createWave, RPC::RPC_LOCAL> {};

// Only the title is set, so bCleanSweep stays false.
WaveBossCrabA::WaveBossCrabA() { titleText = textid::WAVEBOSSCRABA; }

// With no look override, only the boss flag changes.
void WaveBossCrabA::local_showTitle() { WaveBoss::local_showTitle(); }

void WaveBossCrabA::local_createWave()
{
    say(textid::BUBBLECRABA);
    // The cast holds because build creates the object from BossCrabA's own record.
    make(&BossCrabA::classRecord, [](Enemy& crab) { static_cast<BossCrabA&>(crab).rpc_local_construct(); });
}

// Send the remote calls bound to the local methods.
void WaveBossCrabA::rpc_local_showTitle() { RpcWaveBossCrabAShowTitle::send(this); }
void WaveBossCrabA::rpc_local_createWave() { RpcWaveBossCrabACreateWave::send(this); }
