/*
 * Builds the eleventh-planet wave: an EnemyGroupSplitting first, then the boss found under
 * BOSS_CLASS, which joins the group as its member. The boss is constructed through
 * BossSuperchickB's own rpc_local_construct when the built enemy really is that class, and through
 * Enemy's otherwise. local_finish adds the ship's line after the base's finish. The rpc_local_
 * methods send the RemoteCalls bound to the three local_ methods.
 */
#include "waves/WaveBossMultiplicity.h"
#include "bosses/BossSuperchickB.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupSplitting.h"
#include "game/GameClassIdsLastPlanets.h"
#include "text/TextIds.h"

const RuntimeClassRecord WaveBossMultiplicity::classRecord =
    registeredClassById<WaveBossMultiplicity, Wave, gameclassid::WAVEBOSSMULTIPLICITY>("WaveBossMultiplicity");
const RuntimeClassRecord* WaveBossMultiplicity::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcWaveBossMultiplicityShowTitle
    : RemoteCall<WAVEBOSSMULTIPLICITY_SHOWTITLE, &WaveBossMultiplicity::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveBossMultiplicityCreateWave
    : RemoteCall<WAVEBOSSMULTIPLICITY_CREATEWAVE, &WaveBossMultiplicity::local_createWave, RPC::RPC_LOCAL> {};
struct RpcWaveBossMultiplicityFinish
    : RemoteCall<WAVEBOSSMULTIPLICITY_FINISH, &WaveBossMultiplicity::local_finish, RPC::RPC_LOCAL> {};

WaveBossMultiplicity::WaveBossMultiplicity() { titleText = textid::WAVEBOSSMULTIPLICITY; }

WaveBoss::Look WaveBossMultiplicity::look() const { return {MUSIC_NONE, ZOOMED}; }

void WaveBossMultiplicity::local_showTitle() { WaveBoss::local_showTitle(); }

// The group first, then the superchick handed to it instead of a layer.
void WaveBossMultiplicity::local_createWave()
{
    auto* group = static_cast<EnemyGroupSplitting*>(make(&EnemyGroupSplitting::classRecord, [](Enemy& made) {
        static_cast<EnemyGroupSplitting&>(made).rpc_local_construct();
    }));
    // Without the group there is nothing for the boss to join, so no boss is built.
    if (!group)
        return;
    Enemy* boss = build(findBoss(BOSS_CLASS), [](Enemy& made) {
        // The dynamic_cast covers findBoss returning some other class. In that case the generic
        // construct is called instead.
        if (auto* superchick = dynamic_cast<BossSuperchickB*>(&made))
            superchick->rpc_local_construct();
        else
            made.rpc_local_construct();
    });
    // A boss that failed to build leaves the group empty.
    if (boss)
        group->rpc_local_addMember(boss);
}

void WaveBossMultiplicity::local_finish()
{
    // The base's finish runs before the ship speaks.
    WaveBoss::local_finish();
    say(textid::BUBBLEHARD);
}

void WaveBossMultiplicity::rpc_local_showTitle() { RpcWaveBossMultiplicityShowTitle::send(this); }
void WaveBossMultiplicity::rpc_local_createWave() { RpcWaveBossMultiplicityCreateWave::send(this); }
void WaveBossMultiplicity::rpc_local_finish() { RpcWaveBossMultiplicityFinish::send(this); }
