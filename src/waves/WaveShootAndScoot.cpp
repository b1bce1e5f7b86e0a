#include "waves/WaveShootAndScoot.h"
#include "enemies/UfoPilotA.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIdsMidWaves.h"
#include "game/GameController.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveShootAndScoot::classRecord =
    registeredClassById<WaveShootAndScoot, Wave, gameclassid::WAVESHOOTANDSCOOT>("WaveShootAndScoot");
const RuntimeClassRecord* WaveShootAndScoot::getClass() const { return &classRecord; }

struct RpcWaveShootAndScootShowTitle
    : RemoteCall<gameclassid::WAVESHOOTANDSCOOT_SHOWTITLE, &WaveShootAndScoot::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveShootAndScootCreateWave
    : RemoteCall<gameclassid::WAVESHOOTANDSCOOT_CREATEWAVE, &WaveShootAndScoot::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// Flight speed in and out: a base and a random extra, units per second.
constexpr float BASE_SPEED = 100.0f;
constexpr float EXTRA_SPEED = 100.0f;
// The saucers keep level whichever way they fly.
constexpr int NO_TILT = 0;
// Entry and exit just beyond the side edge, in half widths.
constexpr float OUTSIDE = 1.1f;
// The stop's height: from half a half height below the middle, over 1.3 half heights.
constexpr float LOWEST_STOP = -0.5f;
constexpr float STOP_HEIGHTS = 1.3f;
// The stop across: from 0.7 half widths on the entry side, over 0.9 half widths.
constexpr float NEAREST_STOP = -0.7f;
constexpr float STOP_WIDTHS = 0.9f;
// In fast and slowing down, out slowly and speeding up.
constexpr int EASE_OUT = 2;
constexpr int EASE_IN = 1;
// The warning line shows for a second, then the beam fires and the saucer
// stays a second more.
constexpr float SHOT_SECONDS = 1.0f;

}

WaveShootAndScoot::WaveShootAndScoot()
{
    titleText = textid::WAVESHOOTANDSCOOT;
    bCleanSweep = true;
}

void WaveShootAndScoot::local_showTitle()
{
    Wave::local_showTitle();
    if (variant == 1)
        zoom = ZOOMED;
}

void WaveShootAndScoot::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    int v = variant == 0 ? 0 : 1;
    float hw = 0.5f * build.width();
    float hh = 0.5f * build.height();
    NetRandom& random = theRole()->random;
    EnemyGroupTimed* release = build.timedGroup(0.0, RELEASE_INTERVAL[v]);
    for (int i = 0; i < SAUCERS[v]; ++i) {
        float speed = BASE_SPEED + random.getF(EXTRA_SPEED);
        float d = 2.0f * static_cast<float>(random.getI(2)) - 1.0f;
        auto* saucer = build.enemy<UfoPilotA>(release);
        float y = LOWEST_STOP * hh + random.getF(STOP_HEIGHTS * hh);
        float x = d * (NEAREST_STOP * hw + random.getF(STOP_WIDTHS * hw));
        Vector3 outside{-OUTSIDE * d * hw, y, 0.0f};
        WaveBuilder::placeAt(saucer, outside, 0.0f, NO_TILT);
        WaveBuilder::append(saucer, WaveBuilder::linear(Vector3{x, y, 0.0f}, speed, EASE_OUT));
        WaveBuilder::append(saucer, WaveBuilder::shoot(UfoPilotA::FIRE_WARNING, SHOT_SECONDS));
        WaveBuilder::append(saucer, WaveBuilder::shoot(UfoPilotA::FIRE_BEAM, SHOT_SECONDS));
        WaveBuilder::append(saucer, WaveBuilder::linear(outside, speed, EASE_IN));
        WaveBuilder::append(saucer, WaveBuilder::remove());
    }
}

void WaveShootAndScoot::rpc_local_showTitle() { RpcWaveShootAndScootShowTitle::send(this); }
void WaveShootAndScoot::rpc_local_createWave() { RpcWaveShootAndScootCreateWave::send(this); }
