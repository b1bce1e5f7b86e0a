/*
 * Drops FORMATIONS formations through the field. Each formation is an EnemyGroup that moves on a
 * two-point downward curve and is then removed, carrying Morraks placed at slot offsets relative
 * to it. A launcher group lets formations go at a spacing between RELEASE_MIN and RELEASE_MAX.
 * drawFall sets each fall's speed and ends from the shared generator, and the variant sets the
 * slot count.
 */
#include "waves/WaveMorrakFlyby.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/Morrak.h"
#include "net/NetRandom.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIdsPlanetsSixToEight.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>

const RuntimeClassRecord WaveMorrakFlyby::classRecord =
    registeredClassById<WaveMorrakFlyby, Wave, gameclassid::WAVEMORRAKFLYBY>("WaveMorrakFlyby");
const RuntimeClassRecord* WaveMorrakFlyby::getClass() const { return &classRecord; }

struct RpcWaveMorrakFlybyShowTitle
    : RemoteCall<gameclassid::WAVEMORRAKFLYBY_SHOWTITLE, &WaveMorrakFlyby::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveMorrakFlybyCreateWave
    : RemoteCall<gameclassid::WAVEMORRAKFLYBY_CREATEWAVE, &WaveMorrakFlyby::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// A formation falls at 50 to 200 units per second.
constexpr float SPEED_MIN = 50.0f;
constexpr float SPEED_RANGE = 150.0f;
// Its start and end lie within 0.9 half widths of the middle, at least 0.4
// half widths apart.
constexpr float SPREAD = 1.8f;
constexpr float MIN_SHIFT = 0.4f;
// The end is drawn again at most this often; the last draw stands.
constexpr int MAX_REDRAWS = 64;
// In above the top edge, out half a half height below the bottom edge.
constexpr float ENTRY_HEIGHT = 1.15f;
constexpr float EXIT_DEPTH = -1.495f;
constexpr int HEADING_FIXED = 0;

// The subtitles of variants 0 to 2.
constexpr int SUBTITLES[] = {textid::WAVEMORRAKFLYBY3A, textid::WAVEMORRAKFLYBY3B, textid::WAVEMORRAKFLYBY3C};

// A triangle pointing down: its tip, then the second and third rows.
constexpr float SLOTS[][2] = {{0, 0}, {-30, 60}, {30, 60}, {-60, 120}, {0, 120}, {60, 120}};
constexpr int SLOTS_BY_VARIANT[] = {1, 3, 6};

}

WaveMorrakFlyby::WaveMorrakFlyby()
{
    titleText = textid::WAVEMORRAKFLYBY2;
    bCleanSweep = true;
}

int WaveMorrakFlyby::subtitleOf(int waveVariant)
{
    // Variants outside 0 to 2 get 0, so variant 3 shows no subtitle.
    return waveVariant >= 0 && waveVariant < static_cast<int>(std::size(SUBTITLES)) ? SUBTITLES[waveVariant] : 0;
}

std::vector<Vector3> WaveMorrakFlyby::slotsOf(int waveVariant)
{
    int last = static_cast<int>(std::size(SLOTS_BY_VARIANT)) - 1;
    // The variant is clamped to the table, so -1 gives 1 slot and 5 gives 6.
    int count = SLOTS_BY_VARIANT[waveVariant < 0 ? 0 : (waveVariant > last ? last : waveVariant)];
    std::vector<Vector3> slots;
    // Slots are taken from the front of SLOTS, so 3 slots are the tip and the second row.
    for (int i = 0; i < count; ++i)
        slots.push_back(Vector3{SLOTS[i][0], SLOTS[i][1], 0.0f});
    return slots;
}

WaveMorrakFlyby::Fall WaveMorrakFlyby::drawFall(NetRandom& random)
{
    Fall fall;
    // The draws always come in this order: speed, then start, then end.
    fall.speed = SPEED_MIN + random.getF(SPEED_RANGE);
    // The start is a fraction of the half width, from -0.9 to 0.9.
    fall.startX = random.getF(SPREAD) - SPREAD * 0.5f;
    fall.endX = random.getF(SPREAD) - SPREAD * 0.5f;
    // With a half width of 400, start and end must be at least 160 units apart; after 64 redraws
    // the last draw stands even if closer.
    for (int i = 0; i < MAX_REDRAWS && std::fabs(fall.startX - fall.endX) < MIN_SHIFT; ++i)
        fall.endX = random.getF(SPREAD) - SPREAD * 0.5f;
    return fall;
}

void WaveMorrakFlyby::local_showTitle()
{
    // Always set, so a variant beyond 2 clears the subtitle to 0 before the base shows the title.
    subtitleText = subtitleOf(variant);
    Wave::local_showTitle();
}

void WaveMorrakFlyby::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hw = build.width() * 0.5f;
    float hh = build.height() * 0.5f;
    NetRandom& random = theRole()->random;
    EnemyGroupTimed* launcher = build.timedGroupBetween(0.0, RELEASE_MIN, RELEASE_MAX);
    // Computed once, so every formation of the wave has the same shape.
    std::vector<Vector3> slots = slotsOf(variant);
    for (int i = 0; i < FORMATIONS; ++i) {
        Fall fall = drawFall(random);
        // Each formation draws its fall before it is created, so the generator is used in a fixed
        // order across all sixteen.
        auto* formation = build.enemy<EnemyGroup>(launcher);
        formation->getMotionSequencer()->rpc_local_setHeadingMode(HEADING_FIXED);

        MotionBezier* path = WaveBuilder::bezier(fall.speed, false);
        // Both tangents are (0, -hh), so the curve leaves and arrives falling straight down, and
        // the sideways shift is spread over the middle.
        path->rpc_local_addPoint(Vector3{fall.startX * hw, ENTRY_HEIGHT * hh, 0.0f}, Vector3{0.0f, -hh, 0.0f});
        path->rpc_local_addPoint(Vector3{fall.endX * hw, EXIT_DEPTH * hh, 0.0f}, Vector3{0.0f, -hh, 0.0f});
        WaveBuilder::append(formation, path);
        WaveBuilder::append(formation, WaveBuilder::remove());

        for (const Vector3& slot : slots) {
            Morrak* morrak = build.morrak(SPRITE_VARIANT, formation);
            // Passing the formation makes the slot relative to it, so the Morraks ride along its
            // fall.
            WaveBuilder::placeAt(morrak, slot, 0.0f, -1, formation);
        }
    }
}

void WaveMorrakFlyby::rpc_local_showTitle() { RpcWaveMorrakFlybyShowTitle::send(this); }
void WaveMorrakFlyby::rpc_local_createWave() { RpcWaveMorrakFlybyCreateWave::send(this); }
