/*
 * Fills the feather belt from FeatherFormation with feathers and a bomb at every tenth item, and
 * picks the title lines from the wave's place in the planet. local_showTitle reads waveInPlanet
 * from the current controller and sets the texts before the shared title is shown.
 */
#include "waves/WaveFeatherBelt.h"
#include "enemies/Bomb.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "text/TextIds.h"
#include "waves/FeatherFormation.h"

const RuntimeClassRecord WaveFeatherBelt::classRecord =
    registeredClassById<WaveFeatherBelt, Wave, gameclassid::WAVEFEATHERBELT>("WaveFeatherBelt");
const RuntimeClassRecord* WaveFeatherBelt::getClass() const { return &classRecord; }

struct RpcWaveFeatherBeltShowTitle
    : RemoteCall<gameclassid::WAVEFEATHERBELT_SHOWTITLE, &WaveFeatherBelt::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveFeatherBeltCreateWave
    : RemoteCall<gameclassid::WAVEFEATHERBELT_CREATEWAVE, &WaveFeatherBelt::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// Title lines from this place in the planet on (the last row that applies).
struct TitleTexts {
    int fromWaveInPlanet;
    int header;
    int title;
    int subtitle;
};
// Rows must stay in rising order of fromWaveInPlanet, because the scan stops at the first row that
// does not apply.
constexpr TitleTexts TITLES[] = {
    {0, textid::WAVEFEATHERBELT1, textid::WAVEFEATHERBELT2, textid::WAVEFEATHERBELT3},
    {1, 0, textid::WAVEFEATHERBELT2, textid::WAVEFEATHERBELT3},
    {3, 0, textid::WAVEFEATHERBELT2B, 0},
    {6, 0, textid::WAVEFEATHERBELT2C, 0},
};

}

WaveFeatherBelt::WaveFeatherBelt() { bCleanSweep = true; }

void WaveFeatherBelt::setTitleTexts(int waveInPlanet)
{
    // Each row that applies overwrites the texts, so the last one wins. A waveInPlanet of 4 passes
    // rows 0, 1 and 3, leaving no header, title 2B and no subtitle. A negative value applies no
    // row and leaves the texts as they were.
    for (const TitleTexts& row : TITLES) {
        if (waveInPlanet < row.fromWaveInPlanet)
            break;
        headerText = row.header;
        titleText = row.title;
        subtitleText = row.subtitle;
    }
}

void WaveFeatherBelt::local_showTitle()
{
    // Without a controller, the texts keep whatever they last held.
    if (GameController* gc = GameController::current())
        setTitleTexts(gc->waveInPlanet);
    FeatherFormation::showTitle(*this);
}

void WaveFeatherBelt::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    FeatherFormation belt(*this, *gc, RELEASE_INTERVAL);
    float halfWidth = belt.builder().width() * 0.5f;
    for (int i = 0; i < FeatherFormation::ITEMS; ++i) {
        Vector3 at = belt.nextStart();
        // Items 10, 20, 30 and so on become bombs, each built with the half width, and every other
        // item becomes a feather.
        if (isBomb(i))
            belt.flyAlong(belt.builder().enemy<Bomb>(belt.outerGroup(), halfWidth), at);
        else
            belt.feather(at);
    }
}

void WaveFeatherBelt::rpc_local_showTitle() { RpcWaveFeatherBeltShowTitle::send(this); }
void WaveFeatherBelt::rpc_local_createWave() { RpcWaveFeatherBeltCreateWave::send(this); }
