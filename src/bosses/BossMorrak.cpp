/*
 * Each Morrak cell is an enemy that stays shielded until the cells below it are gone. The
 * construct call sets the variant, the fixed hit points and a single collision volume whose damage
 * factor starts at zero. setParts stores links to the three cells below, and on each tick the
 * server checks those links and raises the factor to one; clients then tint the cell. Shots and
 * death come through the enemy's calls into local_fire and local_destroy. netCopy carries the
 * links and the variant, and netPostReplicate picks the picture from the variant.
 */
#include "bosses/BossMorrak.h"
#include "enemies/EnemyLooks.h"
#include "enemies/SafeBox.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIdsPlanetsSixToEight.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "player/BulletBossMorrakChunk.h"
#include "player/BulletMorrak.h"
#include <numbers>

const RuntimeClassRecord BossMorrak::classRecord =
    registeredClassById<BossMorrak, Enemy, gameclassid::BOSSMORRAK>("BossMorrak");
const RuntimeClassRecord* BossMorrak::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcBossMorrakConstruct
    : RemoteCall<BOSSMORRAK_CONSTRUCT, static_cast<void (BossMorrak::*)(int)>(&BossMorrak::local_construct),
                 RPC::RPC_LOCAL> {};
struct RpcBossMorrakSetParts : RemoteCall<BOSSMORRAK_SETPARTS, &BossMorrak::local_setParts, RPC::RPC_LOCAL> {};
// Registered only: deaths and shots arrive through the enemy's calls.
struct RpcBossMorrakDestroy : RemoteCall<BOSSMORRAK_DESTROY, &BossMorrak::local_destroy, RPC::RPC_LOCAL> {};
struct RpcBossMorrakFire : RemoteCall<BOSSMORRAK_FIRE, &BossMorrak::local_fire, RPC::RPC_LOCAL> {};

namespace {

// One and a half pi is the angle of the negative y axis. Every shot and chunk here is launched
// along it, the same way the shot start is moved by subtracting from y.
constexpr float STRAIGHT_DOWN = 1.5f * std::numbers::pi_v<float>;
// A cell fires once every 3 to 10 s; the shots of a shielded cell are dropped.
constexpr double FIRE_MIN = 3.0;
constexpr double FIRE_MAX = 10.0;
constexpr float POWERUP_ODDS = 1.0f / 30.0f;
constexpr float GIFT_ODDS = 0.1f;
// The shielded test compares with this value exactly, so a volume with any other damage factor
// counts as open to hits.
constexpr float SHIELDED = 0.0f;
constexpr float EXPOSED = 1.0f;
constexpr UColor PLAIN = 0xFFFFFFFF;

}

// Only the interval bounds are set here. With these loot calls, a cell drops a power-up one time
// in 30 and a gift one time in 10, one item each.
BossMorrak::BossMorrak()
{
    fireIntervalMin = FIRE_MIN;
    fireIntervalMax = FIRE_MAX;
    points = POINTS;
    setLoot(LootTable::POWERUP, POWERUP_ODDS, 1);
    setLoot(LootTable::GIFT, GIFT_ODDS, 1);
}

BossMorrak::~BossMorrak()
{
    // Each of the three links is set to null as the cell is torn down.
    for (ObjectPointer& part : parts)
        part.set(nullptr);
}

void BossMorrak::local_construct(int newVariant)
{
    Enemy::local_construct();
    // Valid variants are 0 to 6. For example, 7 or -1 is logged and replaced by 0 before it is
    // stored.
    if (!isKnownVariant(newVariant)) {
        // Only a peer's damaged call can ask for it; the cell takes the first look.
        qelLog("BossMorrak::local_construct", "Unknown cell variant %d taken as the first.", newVariant);
        newVariant = 0;
    }
    variant = newVariant;
    rpc_local_setHitPoints(HIT_POINTS, -1);
    // volume() later reads the first child of the volume list, so this must be the first volume
    // the cell adds.
    addVolume(0.0f, 0.0f, VOLUME_RADIUS)->rpc_local_setDamageFactor(SHIELDED);
}

// A null argument means no cell in that slot. A cell that never gets this call keeps the default
// links to itself, so it never counts as uncovered.
void BossMorrak::local_setParts(Enemy* below, Enemy* belowLeft, Enemy* belowRight)
{
    parts[0].set(below);
    parts[1].set(belowLeft);
    parts[2].set(belowRight);
}

// A link that reads null counts as gone. If the below-left cell is gone but the one directly below
// remains, the result is false.
bool BossMorrak::isUncovered() const
{
    for (const ObjectPointer& part : parts)
        if (part.get())
            return false;
    return true;
}

// Null when no volume has been added.
CollisionVolume* BossMorrak::volume() const { return static_cast<CollisionVolume*>(collisionVolumes.firstChild); }

bool BossMorrak::isVulnerable() const
{
    CollisionVolume* v = volume();
    // A cell with no volume is treated as shielded.
    return v && v->damageFactor != SHIELDED;
}

void BossMorrak::netPostReplicate()
{
    Enemy::netPostReplicate();
    // If the sheet has no frame for the variant, the current skin stays.
    if (Skin* look = EnemyLooks::frame("morrakBoss", variant))
        setSkin(look);
}

void BossMorrak::tick(double time, double dt)
{
    {
        ServerScope server;
        CollisionVolume* v = volume();
        // The shielded check makes the server send the factor change once: after it, isVulnerable
        // is true and the condition fails on later ticks.
        if (server.isActive() && v && !isVulnerable() && isUncovered())
            v->rpc_local_setDamageFactor(EXPOSED);
    }
    {
        ClientScope client;
        if (client.isActive())
            color = isVulnerable() ? EXPOSED_TINT : PLAIN;
    }
    // The enemy's own tick runs after the shield and tint updates.
    Enemy::tick(time, dt);
}

void BossMorrak::followMotion()
{
    // Only the position is passed to setTransform. It is the sequencer's position put through
    // BulletMorrak's grid snap with step 9, not the raw position.
    Vector3 snapped = BulletMorrak::snapToGrid(motionSequencer->position, GRID);
    setTransform(nullptr, &snapped, nullptr, nullptr);
}

void BossMorrak::local_fire(Vector3 at, int kind)
{
    // A covered cell returns here, with no shot and no sound; the kind argument is not used.
    if (!isUncovered())
        return;
    // The shot starts 20 units below the given point and moves down at 100.
    launchEnemyShot<BulletMorrak>(Vector3{at.x, at.y - SHOT_DROP, at.z}, STRAIGHT_DOWN, SHOT_SPEED);
    EnemyLooks::playSound("zapMorrak", position, 0.0f, 0.0f);
}

bool BossMorrak::isLastCell() const
{
    // The group is treated as the ship, and its children are the cells.
    auto* ship = static_cast<QelBase*>(group.get());
    // A cell outside any group counts as the last.
    if (!ship)
        return true;
    for (BasicLink* node = ship->firstChild; node; node = node->nextSibling)
        if (node != this && !node->bRemoved)
            return false;
    return true;
}

void BossMorrak::local_destroy(GameObject* killer)
{
    // The enemy's death handling runs first, on every machine.
    Enemy::local_destroy(killer);
    {
        ServerScope server;
        GameController* gc = GameController::current();
        if (server.isActive() && gc) {
            // The satellite is made only if a maker function is set and this is the last cell.
            if (isLastCell() && SafeBox::makeSatellite) {
                GameObject* satellite = SafeBox::makeSatellite(pickRandomSatelliteType(false), position);
                // If there is no satellite layer, the satellite is destroyed at once instead of
                // being left without a parent.
                if (satellite && gc->satelliteLayer)
                    gc->satelliteLayer->rpc_local_addChild(satellite);
                else if (satellite)
                    satellite->destroy();
            }
            // Every cell destroyed on the server throws a chunk carrying its variant.
            launchEnemyShot<BulletBossMorrakChunk>(variant, position, STRAIGHT_DOWN, CHUNK_SPEED);
        }
    }
    // The blast sound plays on every machine, outside the server block.
    EnemyLooks::playSound("explosionMorrak", position, 0.0f, 0.0f);
}

// Layout after the enemy: the three part links (object references), variant
// (compact signed).
void BossMorrak::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    // Links are read into a local array first, so a bad packet never overwrites the stored parts.
    QelBase* links[PARTS];
    for (int i = 0; i < PARTS; ++i) {
        links[i] = parts[i].get();
        packet->doPointer2(links[i]);
    }
    packet->doInt(variant);
    // On write, or after a read error, the parts stay as they are.
    if (packet->bWriting || packet->hasError())
        return;
    if (!isKnownVariant(variant)) {
        packet->fail("unknown Morrak cell variant");
        return;
    }
    // The links are set only after the variant check has passed.
    for (int i = 0; i < PARTS; ++i)
        parts[i].set(links[i]);
}

void BossMorrak::rpc_local_construct(int newVariant) { RpcBossMorrakConstruct::send(this, newVariant); }
void BossMorrak::rpc_local_setParts(Enemy* below, Enemy* belowLeft, Enemy* belowRight)
{
    RpcBossMorrakSetParts::send(this, below, belowLeft, belowRight);
}
