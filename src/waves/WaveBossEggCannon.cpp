/*
 * Sets up the egg cannon fight on a zoomed field scrolling rightwards: the ship says its line,
 * then make creates the cannon from BossEggCannonB's record and adds it to the enemy layer.
 */
#include "waves/WaveBossEggCannon.h"
#include "bosses/BossEggCannonB.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsEggCannon.h"
#include "text/TextIds.h"

const RuntimeClassRecord WaveBossEggCannon::classRecord =
    registeredClassById<WaveBossEggCannon, Wave, gameclassid::WAVEBOSSEGGCANNON>("WaveBossEggCannon");
const RuntimeClassRecord* WaveBossEggCannon::getClass() const { return &classRecord; }

struct RpcWaveBossEggCannonShowTitle
    : RemoteCall<gameclassid::WAVEBOSSEGGCANNON_SHOWTITLE, &WaveBossEggCannon::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveBossEggCannonCreateWave
    : RemoteCall<gameclassid::WAVEBOSSEGGCANNON_CREATEWAVE, &WaveBossEggCannon::local_createWave, RPC::RPC_LOCAL> {};

// Only the title is set, so bCleanSweep stays false.
WaveBossEggCannon::WaveBossEggCannon() { titleText = textid::WAVEBOSSEGGCANNON; }

// The music is left as MUSIC_NONE rather than MUSIC_EGG_CANNON, so it stays unchanged; zoom and
// scroll angle are replaced.
WaveBoss::Look WaveBossEggCannon::look() const { return {MUSIC_NONE, ZOOMED, RIGHTWARDS}; }

void WaveBossEggCannon::local_showTitle() { WaveBoss::local_showTitle(); }

void WaveBossEggCannon::local_createWave()
{
    say(textid::BUBBLEEGGCANNONB);
    // The object comes from BossEggCannonB's record and is constructed through the BossEggCannon
    // type.
    make(&BossEggCannonB::classRecord, [](Enemy& cannon) { static_cast<BossEggCannon&>(cannon).rpc_local_construct(); });
}

// Send the remote calls bound to the local methods.
void WaveBossEggCannon::rpc_local_showTitle() { RpcWaveBossEggCannonShowTitle::send(this); }
void WaveBossEggCannon::rpc_local_createWave() { RpcWaveBossEggCannonCreateWave::send(this); }
