/*
 * Sets up the iron chef fight: the ship speaks its line, then the boss is made by its code name,
 * and a name that resolves to no class ends in findBoss's fatal error.
 */
#include "waves/WaveBossChef.h"
#include "bosses/BossIronChefWithArms.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsLastPlanets.h"
#include "text/TextIds.h"

const RuntimeClassRecord WaveBossChef::classRecord =
    registeredClassById<WaveBossChef, Wave, gameclassid::WAVEBOSSCHEF>("WaveBossChef");
const RuntimeClassRecord* WaveBossChef::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcWaveBossChefShowTitle : RemoteCall<WAVEBOSSCHEF_SHOWTITLE, &WaveBossChef::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveBossChefCreateWave
    : RemoteCall<WAVEBOSSCHEF_CREATEWAVE, &WaveBossChef::local_createWave, RPC::RPC_LOCAL> {};

// Unlike the apple core wave, this one leaves bCleanSweep false.
WaveBossChef::WaveBossChef() { titleText = textid::WAVEBOSSCHEF; }

// There is no look override, so music, zoom and scroll angle stay as the Wave fields hold them.
void WaveBossChef::local_showTitle() { WaveBoss::local_showTitle(); }

void WaveBossChef::local_createWave()
{
    say(textid::BUBBLECHEF);
    // The class found under BOSS_CLASS is constructed as a BossIronChefWithArms when it is one,
    // and through the plain Enemy construct call otherwise.
    makeByName(BOSS_CLASS, [](Enemy& made) {
        if (auto* chef = dynamic_cast<BossIronChefWithArms*>(&made))
            chef->rpc_local_construct();
        else
            made.rpc_local_construct();
    });
}

// Send the remote calls bound to local_showTitle and local_createWave.
void WaveBossChef::rpc_local_showTitle() { RpcWaveBossChefShowTitle::send(this); }
void WaveBossChef::rpc_local_createWave() { RpcWaveBossChefCreateWave::send(this); }
