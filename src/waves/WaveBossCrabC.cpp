/*
 * Sets up the third crab fight on a zoomed field: the ship says its line, then make creates the
 * crab from its class record and adds it to the enemy layer.
 */
#include "waves/WaveBossCrabC.h"
#include "bosses/BossCrabC.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsCrab.h"
#include "text/TextIds.h"

const RuntimeClassRecord WaveBossCrabC::classRecord =
    registeredClassById<WaveBossCrabC, Wave, gameclassid::WAVEBOSSCRABC>("WaveBossCrabC");
const RuntimeClassRecord* WaveBossCrabC::getClass() const { return &classRecord; }

struct RpcWaveBossCrabCShowTitle
    : RemoteCall<gameclassid::WAVEBOSSCRABC_SHOWTITLE, &WaveBossCrabC::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveBossCrabCCreateWave
    : RemoteCall<gameclassid::WAVEBOSSCRABC_CREATEWAVE, &WaveBossCrabC::local_createWave, RPC::RPC_LOCAL> {};

// Only the title is set, so bCleanSweep stays false.
WaveBossCrabC::WaveBossCrabC() { titleText = textid::WAVEBOSSCRABC; }

// Sets zoom ZOOMED (1.5); the scroll angle stays at the default -1, so the base's angle is kept.
WaveBoss::Look WaveBossCrabC::look() const { return {MUSIC_NONE, ZOOMED}; }

void WaveBossCrabC::local_showTitle() { WaveBoss::local_showTitle(); }

void WaveBossCrabC::local_createWave()
{
    say(textid::BUBBLECRABC);
    // The cast holds because build creates the object from BossCrabC's own record.
    make(&BossCrabC::classRecord, [](Enemy& crab) { static_cast<BossCrabC&>(crab).rpc_local_construct(); });
}

// Send the remote calls bound to the local methods.
void WaveBossCrabC::rpc_local_showTitle() { RpcWaveBossCrabCShowTitle::send(this); }
void WaveBossCrabC::rpc_local_createWave() { RpcWaveBossCrabCCreateWave::send(this); }
