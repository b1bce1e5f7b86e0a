/*
 * Runs one breakable chip of the BossMotherZuv4 hull. Construction checks the chip index against
 * the hull's chip count, then sets hit points and a collision radius that grows with the index.
 * Replication carries the index and maximum hit points, and afterwards the chip shows its own
 * frame of the chip sheet. On clients the chip tints from WHOLE toward CRACKED as it loses hit
 * points, hits that leave it alive play a crack, and its death throws a tumbling copy of its
 * picture and plays the break sound.
 */
#include "bosses/MotherZuv4Chip.h"
#include "bosses/BossEffects.h"
#include "bosses/BossMotherZuv4.h"
#include "effects/TumblingFragment.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/Utilities.h"
#include "game/GameClassIdsEggCannon.h"
#include "game/GameController.h"
#include "render/Texture.h"
#include <cmath>

const RuntimeClassRecord MotherZuv4Chip::classRecord =
    registeredClassById<MotherZuv4Chip, Enemy, gameclassid::MOTHERZUV4CHIP>("MotherZuv4Chip");
const RuntimeClassRecord* MotherZuv4Chip::getClass() const { return &classRecord; }

namespace {
// Free functions that adapt the remote calls to the chip's member functions.
void constructInPlace(MotherZuv4Chip& chip, int index, int newHitPoints) { chip.local_construct(index, newHitPoints); }
void onHitInPlace(MotherZuv4Chip& chip, GameObject* attacker, Vector3 at, bool bKilled)
{
    chip.local_onHit(attacker, at, bKilled);
}
void destroyInPlace(MotherZuv4Chip& chip, GameObject* killer) { chip.local_destroy(killer); }

constexpr float CRACK_PITCH_MAX = 0.1f;
constexpr float BREAK_PITCH_MIN = -0.4f;
constexpr float BREAK_PITCH_MAX = -0.2f;
// Closer than this a direction means nothing.
constexpr float SAME_SPOT = 0.001f;

// Works in x and y only: from (0,0) to (3,4) the length is 5 and the direction (0.6, 0.8, 0).
// Points 0.001 apart or closer, or a NaN length, return false and leave direction unchanged.
bool unitFrom(Vector3 from, Vector3 to, Vector3& direction)
{
    Vector3 d{to.x - from.x, to.y - from.y, 0.0f};
    float length = std::hypot(d.x, d.y);
    if (!(length > SAME_SPOT))
        return false;
    direction = d * (1.0f / length);
    return true;
}
}

using namespace gameclassid;
struct RpcMotherZuv4ChipConstruct : RemoteCall<MOTHERZUV4CHIP_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};
// Registered so that every machine numbers the classes alike; hits and deaths
// arrive through the enemy's calls.
struct RpcMotherZuv4ChipOnHit : RemoteCall<MOTHERZUV4CHIP_ONHIT, &onHitInPlace, RPC::RPC_LOCAL> {};
struct RpcMotherZuv4ChipDestroy : RemoteCall<MOTHERZUV4CHIP_DESTROY, &destroyInPlace, RPC::RPC_LOCAL> {};

// The sheet is looked up once here; frameCount and showFrame treat a missing sheet as having no
// frames.
MotherZuv4Chip::MotherZuv4Chip() : pChipSheet(EnemyLooks::findSheet(BossMotherZuv4::CHIP_SHEET))
{
    bCounted = false;
    points = POINTS;
    maxDamagePerHit = MAX_DAMAGE_PER_HIT;
    weakDamageKinds = WEAK_KINDS;
    resistedDamageKinds = 0;
}

MotherZuv4Chip::~MotherZuv4Chip() = default;

// With 8 frames, index 2 adds a quarter of RADIUS_GROWTH to RADIUS_MIN; with no frames the radius
// is RADIUS_MIN.
float MotherZuv4Chip::radiusOf(int index, int frames)
{
    if (frames < 1)
        return RADIUS_MIN;
    return static_cast<float>(index) / static_cast<float>(frames) * RADIUS_GROWTH + RADIUS_MIN;
}

UColor MotherZuv4Chip::colourAt(int hitPoints, int maxHitPoints)
{
    // Full health gives WHOLE, none gives CRACKED and half health the colour midway; a maximum of
    // zero or less counts as full health.
    float health = maxHitPoints > 0 ? static_cast<float>(hitPoints) / static_cast<float>(maxHitPoints) : 1.0f;
    return lerpColor(WHOLE, CRACKED, 1.0f - health);
}

int MotherZuv4Chip::frameCount() const { return pChipSheet ? static_cast<int>(pChipSheet->skins.size()) : 0; }

void MotherZuv4Chip::local_construct(int index, int newHitPoints)
{
    Enemy::local_construct();
    // A refused index leaves chipIndex unchanged, and the chip is still built using it.
    if (BossMotherZuv4::isChipIndex(index))
        chipIndex = index;
    else
        qelLog("MotherZuv4Chip::local_construct", "Chip %d refused: the hull has %d.", index,
               BossMotherZuv4::NUMCHIPS);
    maxHitPoints = newHitPoints;
    rpc_local_setHitPoints(newHitPoints, 0);
    addVolume(0.0f, 0.0f, radiusOf(chipIndex, frameCount()));
}

void MotherZuv4Chip::showFrame()
{
    // Nothing is shown without the sheet, or for an index outside its frames.
    if (!pChipSheet || chipIndex < 0 || chipIndex >= frameCount())
        return;
    BossMotherZuv4::buildChipOffsets();
    setSkin(pChipSheet->skins[size_t(chipIndex)].get());
    updateVisual();
}

void MotherZuv4Chip::netPostReplicate()
{
    Enemy::netPostReplicate();
    showFrame();
}

void MotherZuv4Chip::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    int32_t index = chipIndex;
    packet->doInt(index);
    packet->doInt(maxHitPoints);
    // Writing stores the same index back. Reading stores it only when it names a chip; otherwise
    // the bad index is logged and the old one is kept.
    if (packet->bWriting || BossMotherZuv4::isChipIndex(index)) {
        chipIndex = index;
        return;
    }
    qelLog("MotherZuv4Chip::netCopy", "Chip %d refused: the hull has %d.", index, BossMotherZuv4::NUMCHIPS);
}

void MotherZuv4Chip::tick(double time, double dt)
{
    Enemy::tick(time, dt);
    ClientScope client;
    if (client.isActive())
        color = colourAt(hitPoints, maxHitPoints);
}

void MotherZuv4Chip::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    Enemy::local_onHit(attacker, at, bKilled);
    // A killing hit plays no crack; local_destroy plays the break sound instead.
    if (!bKilled)
        EnemyLooks::playGroupSound("yolkCracks", at, 0.0f, CRACK_PITCH_MAX);
}

Vector3 MotherZuv4Chip::fragmentDirection(const GameObject* killer) const
{
    Vector3 direction{0.0f, 1.0f, 0.0f};
    // The fragment flies away from the killer first, else away from the chip's group object, else
    // straight up the y axis.
    if (killer && unitFrom(killer->position, position, direction))
        return direction;
    if (auto* hull = dynamic_cast<const GameObject*>(group.get()); hull && unitFrom(hull->position, position, direction))
        return direction;
    return Vector3{0.0f, 1.0f, 0.0f};
}

void MotherZuv4Chip::local_destroy(GameObject* killer)
{
    Enemy::local_destroy(killer);
    ClientScope client;
    GameController* gc = GameController::current();
    // The destroy itself runs everywhere, but the fragment and sound appear only on a client that
    // has a game controller.
    if (!client.isActive() || !gc)
        return;
    if (pSkin) {
        // The fragment copies the chip's current skin and scale and moves at FRAGMENT_SPEED.
        Vector3 v = fragmentDirection(killer) * FRAGMENT_SPEED;
        auto* fragment = new TumblingFragment(position.x, position.y, position.z, v.x, v.y, v.z, pSkin);
        fragment->scale = scale;
        fragment->updateVisual();
        BossEffects::add(gc->frontEffectLayer, fragment);
    }
    EnemyLooks::playSound("eggShellBreak", position, BREAK_PITCH_MIN, BREAK_PITCH_MAX);
}

void MotherZuv4Chip::rpc_local_construct(int index, int newHitPoints)
{
    RpcMotherZuv4ChipConstruct::send(this, index, newHitPoints);
}
