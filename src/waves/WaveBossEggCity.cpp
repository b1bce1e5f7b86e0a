/*
 * Registers the egg-city boss wave and gives it its title text and its look: no music, a field
 * three times as large, scrolling leftwards. On createWave it makes one BossEggCity and constructs
 * it. Each rpc_local_ method sends the RemoteCall that binds a class id to the local_ method of
 * the same name.
 */
#include "waves/WaveBossEggCity.h"
#include "bosses/BossEggCity.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsPlanetsSixToEight.h"
#include "text/TextIds.h"

const RuntimeClassRecord WaveBossEggCity::classRecord =
    registeredClassById<WaveBossEggCity, Wave, gameclassid::WAVEBOSSEGGCITY>("WaveBossEggCity");
const RuntimeClassRecord* WaveBossEggCity::getClass() const { return &classRecord; }

struct RpcWaveBossEggCityShowTitle
    : RemoteCall<gameclassid::WAVEBOSSEGGCITY_SHOWTITLE, &WaveBossEggCity::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveBossEggCityCreateWave
    : RemoteCall<gameclassid::WAVEBOSSEGGCITY_CREATEWAVE, &WaveBossEggCity::local_createWave, RPC::RPC_LOCAL> {};

WaveBossEggCity::WaveBossEggCity() { titleText = textid::WAVEBOSSEGGCITY; }

WaveBoss::Look WaveBossEggCity::look() const { return {MUSIC_NONE, ZOOMED, LEFTWARDS}; }

void WaveBossEggCity::local_showTitle() { WaveBoss::local_showTitle(); }

void WaveBossEggCity::local_createWave()
{
    // make is handed BossEggCity's class record, so the enemy passed to the lambda is cast back to
    // BossEggCity to reach its own construct call.
    make(&BossEggCity::classRecord, [](Enemy& boss) { static_cast<BossEggCity&>(boss).rpc_local_construct(); });
}

void WaveBossEggCity::rpc_local_showTitle() { RpcWaveBossEggCityShowTitle::send(this); }
// Only these two calls are bound; look and the constructor run where the object is built.
void WaveBossEggCity::rpc_local_createWave() { RpcWaveBossEggCityCreateWave::send(this); }
