/*
 * Builds the fly-by variant of the egg cannon, whose whole life is a motion script queued at
 * construction.
 */
#include "bosses/BossEggCannonA.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsEggCannon.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord BossEggCannonA::classRecord =
    registeredClassById<BossEggCannonA, BossEggCannon, gameclassid::BOSSEGGCANNONA>("BossEggCannonA");
const RuntimeClassRecord* BossEggCannonA::getClass() const { return &classRecord; }

struct RpcBossEggCannonAConstruct
    : RemoteCall<gameclassid::BOSSEGGCANNONA_CONSTRUCT, &BossEggCannonA::local_construct, RPC::RPC_LOCAL> {};

BossEggCannonA::BossEggCannonA() = default;

void BossEggCannonA::local_construct()
{
    BossEggCannon::local_construct();
    slideIn();
    // After slideIn's 4 s glide, the body waits 3 s and glides 4 s back out with the ease-in
    // blend. The remove step then takes it out of play, about 11 s in all.
    WaveBuilder::append(this, WaveBuilder::wait(HOVER_SECONDS));
    WaveBuilder::append(this, WaveBuilder::fixed(outsidePlace(), 0.0f, nullptr, EASE_IN, GLIDE_RATE, GLIDE_SECONDS));
    WaveBuilder::append(this, WaveBuilder::remove());
}

void BossEggCannonA::rpc_local_construct() { RpcBossEggCannonAConstruct::send(this); }
