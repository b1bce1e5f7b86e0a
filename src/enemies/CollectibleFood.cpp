/*
 * Food thrown as a collectible, where the type 0-9 picks the picture, points, food value and
 * eating sound from one table. The construct RPC sets the type and throws the item from a point.
 * netPostReplicate then copies points and food value from the table, so both keep their defaults
 * until that step runs. Each tick spins the picture and advances the thrown flight, and sendMotion
 * pushes position and velocity back out through the set-motion RPC. On collection the player's
 * food grows by the food value, the top type also grants a bonus, and clients play the eating
 * sound.
 */
#include "enemies/CollectibleFood.h"
#include "engine/ClientScope.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"

const RuntimeClassRecord CollectibleFood::classRecord =
    registeredClassById<CollectibleFood, Collectible, gameclassid::COLLECTIBLEFOOD>("CollectibleFood");
const RuntimeClassRecord* CollectibleFood::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcCollectibleFoodConstruct
    : RemoteCall<COLLECTIBLEFOOD_CONSTRUCT, &CollectibleFood::local_construct, RPC::RPC_LOCAL> {};
struct RpcCollectibleFoodOnCollected
    : RemoteCall<COLLECTIBLEFOOD_ONCOLLECTED, &CollectibleFood::local_onCollected, RPC::RPC_LOCAL> {};
struct RpcCollectibleFoodSetMotion
    : RemoteCall<COLLECTIBLEFOOD_SETMOTION, &CollectibleFood::local_setMotion, RPC::RPC_LOCAL> {};

namespace {

// One row per food type, indexed by type; for example, row 1 gives 1000 points and 10 food.
struct FoodRow {
    int points;
    int foodValue;
    // The sound of eating it: a sound, or a group that picks one.
    const char* sound;
};

// Row order is type order, so type 9, the supersize type, is worth 12800 points and 5 food.
constexpr FoodRow FOOD[CollectibleFood::TYPES] = {
    {100, 1, "eatSmalls"},   {1000, 10, "eatHuge"},   {1000, 3, "eatSmalls"},  {200, 1, "eatSmalls"},
    {400, 1, "eatSmalls"},   {800, 1, "eatSmalls"},   {1600, 2, "eatLarges"},  {3200, 3, "eatLarges"},
    {6400, 4, "eatLarges"},  {12800, 5, "eatHuge"},
};

}

// The spin rate maps a fraction f to (2f - 1) full turns per second, so f = 0.75 gives +π and f =
// 0.25 gives -π; food can spin either way.
CollectibleFood::CollectibleFood()
{
    // Only the look turns, so each machine draws its own.
    spinSpeed = (localFraction() * 2.0f - 1.0f) * TWO_PI;
    angle = localFraction() * TWO_PI;
}

CollectibleFood::~CollectibleFood() = default;

void CollectibleFood::local_construct(int newType, Vector3 at)
{
    // An unknown type leaves type at TYPES (10), which netPostReplicate then turns into an inert
    // item.
    if (!checkKnown(isKnownType(newType), "CollectibleFood::local_construct"))
        return;
    type = newType;
    throwFrom(at);
    // Counted in food value, the unit in which eating it is counted: counted
    // as one item, a roast chicken eaten would be ten times the food offered.
    controller("CollectibleFood::local_construct").waveStats.foodSpawned.add(FOOD[type].foodValue);
}

void CollectibleFood::netPostReplicate()
{
    Collectible::netPostReplicate();
    if (!checkKnown(isKnownType(type), "CollectibleFood::netPostReplicate")) {
        makeInert();
        return;
    }
    // Points and food value are set only here; before replication foodValue is still 0, so a
    // collection at that point would add no food.
    points = FOOD[type].points;
    foodValue = FOOD[type].foodValue;
    showFrame(findSheet("food"), type);
    updateVisual();
}

void CollectibleFood::tick(double time, double dt)
{
    Collectible::tick(time, dt);
    angle += spinSpeed * static_cast<float>(dt);
    // angle keeps growing without wrapping; rotation.z simply copies it each tick.
    rotation.z = angle;
    tickThrown(dt);
}

void CollectibleFood::playEatingSound(CollisionVolume* by)
{
    ClientScope client;
    if (!client.isActive() || !by)
        return;
    // The sound plays at the collector's position rather than the food's. The name may be a group,
    // from which pickSound chooses one sound.
    clientPlaySoundAt(pickSound(FOOD[type].sound), by->position.x, by->position.y, by->position.z, 0.0f, 0.1f);
}

void CollectibleFood::local_onCollected(CollisionVolume* by)
{
    Collectible::local_onCollected(by);
    if (!isKnownType(type))
        return;
    if (PlayerInfo* player = playerOf(by)) {
        // Adds the replicated foodValue, so a type 1 item raises food by 10.
        player->rpc_local_setFood(player->food.get() + foodValue);
        if (type == SUPERSIZE_TYPE)
            player->rpc_local_giveBonus(PlayerInfo::BONUS_SUPERSIZE, 0);
    }
    playEatingSound(by);
    // This total is kept in the same unit as foodSpawned, so spawned and collected food can be
    // compared directly.
    controller("CollectibleFood::local_onCollected").waveStats.foodCollected.add(foodValue);
}

// Layout after the collectible: type (compact signed), velocity (x and y as
// 16-bit floats). A type no food has fails the packet.
void CollectibleFood::netCopy(Packet* packet)
{
    Collectible::netCopy(packet);
    packet->doInt(type);
    packet->doVector2D16(velocity);
    // Checked only on read, so an out-of-range type never indexes FOOD.
    if (!packet->bWriting && !isKnownType(type))
        packet->fail("unknown food type");
}

// Sends the current position and velocity through the set-motion RPC, and receivers apply them in
// local_setMotion.
void CollectibleFood::sendMotion() { rpc_local_setMotion(position, velocity); }

void CollectibleFood::rpc_local_construct(int newType, Vector3 at) { RpcCollectibleFoodConstruct::send(this, newType, at); }
void CollectibleFood::rpc_local_setMotion(Vector3 at, Vector3 newVelocity)
{
    RpcCollectibleFoodSetMotion::send(this, at, newVelocity);
}
