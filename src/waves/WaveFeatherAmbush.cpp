/*
 * Builds the feather belt through FeatherFormation and hides Vorlen squads in every item that is
 * not a feather. Each item takes the belt's next start point. A squad is a timed group nested in
 * the belt's outer group, and its members are released a quarter second apart from that single
 * point, so they follow one another along the belt's course.
 */
#include "waves/WaveFeatherAmbush.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "text/TextIds.h"
#include "waves/FeatherFormation.h"

const RuntimeClassRecord WaveFeatherAmbush::classRecord =
    registeredClassById<WaveFeatherAmbush, Wave, gameclassid::WAVEFEATHERAMBUSH>("WaveFeatherAmbush");
const RuntimeClassRecord* WaveFeatherAmbush::getClass() const { return &classRecord; }

struct RpcWaveFeatherAmbushShowTitle
    : RemoteCall<gameclassid::WAVEFEATHERAMBUSH_SHOWTITLE, &WaveFeatherAmbush::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveFeatherAmbushCreateWave
    : RemoteCall<gameclassid::WAVEFEATHERAMBUSH_CREATEWAVE, &WaveFeatherAmbush::local_createWave, RPC::RPC_LOCAL> {};

WaveFeatherAmbush::WaveFeatherAmbush()
{
    titleText = textid::WAVEFEATHERAMBUSH2;
    subtitleText = textid::WAVEFEATHERAMBUSH3;
    bCleanSweep = true;
}

void WaveFeatherAmbush::local_showTitle() { FeatherFormation::showTitle(*this); }

void WaveFeatherAmbush::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    FeatherFormation belt(*this, *gc, RELEASE_INTERVAL);
    // build is a reference to the belt's own builder, so it is only valid while belt lives.
    WaveBuilder& build = belt.builder();
    NetRandom& random = theRole()->random;
    for (int i = 0; i < FeatherFormation::ITEMS; ++i) {
        Vector3 at = belt.nextStart();
        if (isFeather(i)) {
            belt.feather(at);
            continue;
        }
        EnemyGroupTimed* squad = build.timedGroup(0.0, SQUAD_INTERVAL, belt.outerGroup());
        // A squad has three to seven members. The frame base is drawn from 0 to 47, and members
        // take consecutive frames from it.
        int members = MIN_SQUAD + static_cast<int>(random.getI(SQUAD_SIZES));
        int frameBase = static_cast<int>(random.getI(FRAME_BASES));
        for (int m = 0; m < members; ++m)
            belt.flyAlong(build.vorlen(frameBase + m, LOOK_AT_PLAYER, squad), at);
    }
}

void WaveFeatherAmbush::rpc_local_showTitle() { RpcWaveFeatherAmbushShowTitle::send(this); }
void WaveFeatherAmbush::rpc_local_createWave() { RpcWaveFeatherAmbushCreateWave::send(this); }
