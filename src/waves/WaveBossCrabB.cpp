/*
 * Sets up the second crab fight: the ship says its line, then make creates the crab from its class
 * record and adds it to the enemy layer.
 */
#include "waves/WaveBossCrabB.h"
#include "bosses/BossCrabB.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsCrab.h"
#include "text/TextIds.h"

const RuntimeClassRecord WaveBossCrabB::classRecord =
    registeredClassById<WaveBossCrabB, Wave, gameclassid::WAVEBOSSCRABB>("WaveBossCrabB");
const RuntimeClassRecord* WaveBossCrabB::getClass() const { return &classRecord; }

struct RpcWaveBossCrabBShowTitle
    : RemoteCall<gameclassid::WAVEBOSSCRABB_SHOWTITLE, &WaveBossCrabB::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveBossCrabBCreateWave
    : RemoteCall<gameclassid::WAVEBOSSCRABB_CREATEWAVE, &WaveBossCrabB::local_createWave, RPC::RPC_LOCAL> {};

// Only the title is set, so bCleanSweep stays false.
WaveBossCrabB::WaveBossCrabB() { titleText = textid::WAVEBOSSCRABB; }

// With no look override, only the boss flag changes.
void WaveBossCrabB::local_showTitle() { WaveBoss::local_showTitle(); }

void WaveBossCrabB::local_createWave()
{
    say(textid::BUBBLECRABB);
    // The cast holds because build creates the object from BossCrabB's own record.
    make(&BossCrabB::classRecord, [](Enemy& crab) { static_cast<BossCrabB&>(crab).rpc_local_construct(); });
}

// Send the remote calls bound to the local methods.
void WaveBossCrabB::rpc_local_showTitle() { RpcWaveBossCrabBShowTitle::send(this); }
void WaveBossCrabB::rpc_local_createWave() { RpcWaveBossCrabBCreateWave::send(this); }
