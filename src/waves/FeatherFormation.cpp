/*
 * Sets up the feather-belt waves. The title step picks the drift direction and drops a weapon
 * gift. The constructor derives the drift angle, speed, entry rectangle and spread from the wave.
 * Each item then gets a start from nextStart and becomes either a feather or, through flyAlong, an
 * escort. Every random value comes from the shared generator, so the order of calls must be the
 * same on every machine.
 */
#include "waves/FeatherFormation.h"
#include "app/Global.h"
#include "enemies/CollectibleGift.h"
#include "enemies/Enemy.h"
#include "enemies/Feather.h"
#include "engine/NetRole.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameController.h"
#include "text/TextIds.h"
#include "waves/Wave.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Speeches by the wave's place in the planet.
struct Speech {
    int waveInPlanet;
    int textId;
};
constexpr Speech SPEECHES[] = {
    {3, textid::BUBBLEPILLOWS},
    {6, textid::BUBBLEFEATHEREND},
};

// Floating coins by feather size: the first row whose size the feather reaches.
struct CoinBySize {
    float minSize;
    int value;
};
constexpr CoinBySize COINS[] = {{0.75f, 3}, {0.5f, 2}, {0.0f, 1}};

constexpr float MIN_SIZE = 0.25f;
constexpr float SIZE_RANGE = 0.75f;

// y0 is the top edge here, and points exactly on an edge count as outside.
bool inside(const FloatRect& r, Vector3 at) { return at.x > r.x0 && at.x < r.x1 && at.y < r.y0 && at.y > r.y1; }

}

void FeatherFormation::showTitle(Wave& wave)
{
    wave.Wave::local_showTitle();
    // This is drawn before the gift's weapon type and position, an order that every machine
    // repeats.
    wave.scrollAngle = theRole()->random.getF(2.0f * PI);
    wave.zoom = ZOOM;
    if (GameController* gc = GameController::current())
        dropWeaponGift(*gc);
}

// The field is still the previous wave's: the gift falls into what the
// player sees while the view widens.
void FeatherFormation::dropWeaponGift(GameController& controller)
{
    if (!controller.pickupLayer)
        return;
    NetRandom& random = theRole()->random;
    FloatRect field = controller.getPlayfieldRect();
    int weaponType = Enemy::pickRandomWeaponType(true);
    float left = GIFT_SPREAD * field.x0;
    // A field from -400 to 400 gives a gift x between -360 and 360.
    float x = left + random.getF(GIFT_SPREAD * field.x1 - left);
    auto* gift = new CollectibleGift;
    theRole()->registerObject(gift, 0);
    gift->rpc_local_construct(weaponType, Vector3{x, field.y0 + GIFT_HEIGHT, 0.0f});
    gift->rpc_netPostReplicate();
    gift->rpc_local_onLoaded();
    controller.pickupLayer->rpc_local_addChild(gift);
}

float FeatherFormation::driftSpeed(int variant)
{
    // Variant 4 gives 200, and variants outside 0..8 clamp to 150 or 250.
    return MIN_SPEED + SPEED_RANGE * std::clamp(static_cast<float>(variant) / SPEED_VARIANTS, 0.0f, 1.0f);
}

// u = 0 gives 0.25 and u = 0.5 gives 0.8125, and the curve flattens toward 1.
float FeatherFormation::featherSize(float u) { return (1.0f - (1.0f - u) * (1.0f - u)) * SIZE_RANGE + MIN_SIZE; }

int FeatherFormation::coinValue(float size, int draw)
{
    if (draw != 0)
        return 0;
    // The rows run from the largest size down, so the first match wins: size 0.6 gives 2.
    for (const CoinBySize& coin : COINS)
        if (size >= coin.minSize)
            return coin.value;
    return 0;
}

FeatherFormation::FeatherFormation(Wave& wave, GameController& controller, double releaseInterval)
    : build(controller), gc(controller)
{
    for (const Speech& speech : SPEECHES)
        if (gc.waveInPlanet == speech.waveInPlanet)
            gc.showPlayerSpeech(speech.textId, "", 0.0);
    // Items drift opposite the scroll angle.
    drift = wave.scrollAngle + PI;
    driftSpeedNow = driftSpeed(wave.variant);
    group = build.timedGroup(0.0, releaseInterval);
    FloatRect field = gc.getPlayfieldRect();
    float m = ENTRY_MARGIN * wave.zoom;
    entry = FloatRect{field.x0 - m, field.y0 + m, field.x1 + m, field.y1 - m};
    Vector3 edge = rayToRectEdge(0.0f, 0.0f, 0.0f, drift + PI + SPREAD_TURN, field.x0, field.y0, field.x1, field.y1);
    // Twice the centre-to-edge distance in that direction, so the starts span the field across the
    // drift.
    spread = 2.0f * edge.length();
}

Vector3 FeatherFormation::nextStart()
{
    float s = theRole()->random.getF(spread) - spread * 0.5f;
    Vector3 at = Vector3{std::cos(drift + PI * 0.5f), std::sin(drift + PI * 0.5f), 0.0f} * s;
    if (inside(entry, at))
        at = rayToRectEdge(at.x, at.y, 0.0f, drift + PI, entry.x0, entry.y0, entry.x1, entry.y1);
    return at;
}

void FeatherFormation::feather(Vector3 at)
{
    NetRandom& random = theRole()->random;
    // The size draw comes before the coin draw.
    float size = featherSize(random.getF(1.0f));
    int coin = coinValue(size, static_cast<int>(random.getI(COIN_CHANCE)));
    build.enemy<Feather>(group, at.x, at.y, at.z, driftSpeedNow, drift, gc.zoom * size, coin);
}

void FeatherFormation::flyAlong(Enemy* enemy, Vector3 at)
{
    Vector3 heading{std::cos(drift), std::sin(drift), 0.0f};
    WaveBuilder::placeAt(enemy, at, drift);
    WaveBuilder::append(enemy, WaveBuilder::velocity(heading * (ESCORT_SPEEDUP * driftSpeedNow), true));
}
