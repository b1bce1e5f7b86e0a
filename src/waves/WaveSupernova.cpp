/*
 * Builds the supernova debris stream. The variant sets how fast the large chunks fly and how often
 * they come. The wave's place within the planet, read from the game controller, picks the title
 * lines and the ship's remarks. local_createWave spawns all forty chunks into one timed group at
 * random heights.
 */
#include "waves/WaveSupernova.h"
#include "enemies/SupernovaChunk.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIdsPlanetsSixToEight.h"
#include "game/GameController.h"
#include "net/NetRandom.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <numbers>

const RuntimeClassRecord WaveSupernova::classRecord =
    registeredClassById<WaveSupernova, Wave, gameclassid::WAVESUPERNOVA>("WaveSupernova");
const RuntimeClassRecord* WaveSupernova::getClass() const { return &classRecord; }

struct RpcWaveSupernovaShowTitle
    : RemoteCall<gameclassid::WAVESUPERNOVA_SHOWTITLE, &WaveSupernova::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveSupernovaCreateWave
    : RemoteCall<gameclassid::WAVESUPERNOVA_CREATEWAVE, &WaveSupernova::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The chunks fly left at 700 units per second on the first wave, 1000 on the last.
constexpr float SPEED_FIRST = 700.0f;
constexpr float SPEED_GAIN = 300.0f;
// One chunk every 10/40 s on the first wave, every 7/40 s on the last.
constexpr double INTERVAL_TENTHS = 10.0;
constexpr double INTERVAL_GAIN = 3.0;
constexpr double INTERVAL_DIVISOR = 40.0;
// The chunks wait beyond the right edge at random heights over the whole field.
constexpr float CHUNK_ENTRY = 1.4f;
constexpr float SIDEWAYS = 0.0f;

// What the title shows and the ship says on particular waves of the planet.
struct TitleLines {
    int wave;
    int header;
    int subtitle;
    int remark;
};
// An entry of 0 leaves that text as the constructor or the base set it. Waves with no entry, such
// as 1 and 4, change nothing.
constexpr TitleLines TITLES[] = {
    {0, textid::WAVESUPERNOVA1, textid::WAVESUPERNOVA3A, 0},
    {2, 0, 0, textid::BUBBLESUPERNOVA2},
    {3, 0, textid::WAVESUPERNOVA3B, 0},
    {5, 0, 0, textid::BUBBLESUPERNOVA3},
    {6, 0, textid::WAVESUPERNOVA3C, 0},
    {7, 0, 0, textid::BUBBLESUPERNOVA4},
};
// The ship's call to arms when the first stream comes.
constexpr int FIRST_WAVE = 0;

// Returns the first entry for that wave, or nullptr when none matches.
const TitleLines* titleLinesOf(int wave)
{
    for (const TitleLines& lines : TITLES)
        if (lines.wave == wave)
            return &lines;
    return nullptr;
}

int waveInPlanet()
{
    GameController* gc = GameController::current();
    // Without a controller this gives 0, which then counts as the first wave for the titles and
    // for the call to arms.
    return gc ? gc->waveInPlanet : 0;
}

}

WaveSupernova::WaveSupernova()
{
    titleText = textid::WAVESUPERNOVA2;
    bCleanSweep = true;
}

float WaveSupernova::progress(int waveVariant)
{
    // The result is not clamped, so a variant outside 0 to 7 pushes speed and interval past their
    // end values.
    return static_cast<float>(waveVariant) / static_cast<float>(LAST_VARIANT);
}

double WaveSupernova::releaseInterval(int waveVariant)
{
    // Variant 0 gives (10 - 0) / 40 = 0.25 s, and variant 7 gives (10 - 3) / 40 = 0.175 s.
    return (INTERVAL_TENTHS - INTERVAL_GAIN * progress(waveVariant)) / INTERVAL_DIVISOR;
}

float WaveSupernova::chunkSpeed(int waveVariant) { return SPEED_FIRST + SPEED_GAIN * progress(waveVariant); }

void WaveSupernova::local_showTitle()
{
    const TitleLines* lines = titleLinesOf(waveInPlanet());
    // Header and subtitle are set before Wave::local_showTitle runs, so that call already sees
    // them.
    if (lines && lines->header)
        headerText = lines->header;
    if (lines && lines->subtitle)
        subtitleText = lines->subtitle;
    Wave::local_showTitle();
    // Scroll and zoom are set after the base call, so nothing in it can overwrite them.
    scrollAngle = SIDEWAYS;
    zoom = ZOOMED;
    if (lines && lines->remark)
        say(lines->remark);
}

void WaveSupernova::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    if (waveInPlanet() == FIRST_WAVE)
        say(textid::BUBBLESUPERNOVA1);
    WaveBuilder build(*gc);
    float hw = build.width() * 0.5f;
    float hh = build.height() * 0.5f;
    float speed = chunkSpeed(variant);
    EnemyGroupTimed* stream = build.timedGroup(0.0, releaseInterval(variant));
    NetRandom& random = theRole()->random;
    for (int i = 0; i < CHUNKS; ++i) {
        // Each chunk takes one random draw, in spawn order, for a height in the field's full span
        // starting at -hh.
        float y = -hh + random.getF(2.0f * hh);
        // The angle PI sends the chunk towards -x, leftwards from its start 1.4 half widths to the
        // right.
        SupernovaChunk::spawn(SupernovaChunk::LARGE, Vector3{CHUNK_ENTRY * hw, y, 0.0f}, speed, PI, stream);
    }
}

void WaveSupernova::rpc_local_showTitle() { RpcWaveSupernovaShowTitle::send(this); }
void WaveSupernova::rpc_local_createWave() { RpcWaveSupernovaCreateWave::send(this); }
