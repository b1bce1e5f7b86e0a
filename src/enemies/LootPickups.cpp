/*
 * Builds pickup objects from loot drops. Each pickup is created, registered with the network role
 * and constructed through its replicated call at the given point. It is then post-replicated and
 * loaded, in that order, before it is returned. Satellites are released separately, and only the
 * successful releases are counted.
 */
#include "enemies/LootPickups.h"
#include "enemies/CollectibleCoin.h"
#include "enemies/CollectibleFood.h"
#include "enemies/CollectibleGift.h"
#include "enemies/CollectibleKey.h"
#include "enemies/CollectiblePowerup.h"
#include "enemies/Enemy.h"
#include "engine/NetRole.h"
#include "player/Satellite.h"

namespace {

// Creates the pickup and registers it with the role, passing 0 as the second argument, before any
// replicated call is sent for it.
template <class T> T* registered()
{
    auto* pickup = new T;
    theRole()->registerObject(pickup, 0);
    return pickup;
}

// Maps the drop's pickup kind to a constructed collectible. drop.value matters only for food,
// where it is the type, and for coins, where it is the value. A kind not listed here gives null.
Collectible* construct(const LootTable::Drop& drop, const Vector3& at)
{
    switch (drop.pickup) {
    case LootTable::PICKUP_POWERUP: {
        auto* powerup = registered<CollectiblePowerup>();
        // A null player, so this power-up is kept for no one, unlike the one made by
        // makeReservedPowerup.
        powerup->rpc_local_construct(at, nullptr);
        return powerup;
    }
    case LootTable::PICKUP_GIFT: {
        auto* gift = registered<CollectibleGift>();
        gift->rpc_local_construct(Enemy::pickRandomWeaponType(false), at);
        return gift;
    }
    case LootTable::PICKUP_FOOD: {
        auto* food = registered<CollectibleFood>();
        food->rpc_local_construct(drop.value, at);
        return food;
    }
    case LootTable::PICKUP_KEY: {
        auto* key = registered<CollectibleKey>();
        key->rpc_local_construct(at);
        return key;
    }
    case LootTable::PICKUP_COIN: {
        auto* coin = registered<CollectibleCoin>();
        coin->rpc_local_construct(drop.value, at);
        return coin;
    }
    }
    return nullptr;
}

}

QelBase* LootPickups::make(const LootTable::Drop& drop, Vector3 at)
{
    Collectible* pickup = construct(drop, at);
    if (!pickup)
        return nullptr;
    pickup->rpc_netPostReplicate();
    pickup->rpc_local_onLoaded();
    return pickup;
}

QelBase* LootPickups::makeReservedPowerup(Vector3 at, PlayerInfo* player)
{
    auto* powerup = registered<CollectiblePowerup>();
    powerup->rpc_local_construct(at, player);
    powerup->rpc_netPostReplicate();
    powerup->rpc_local_onLoaded();
    return powerup;
}

int LootPickups::releaseSatellites(Vector3 at, int count)
{
    int released = 0;
    // A count of zero or less releases nothing, and a failed release lowers the result below
    // count.
    for (int i = 0; i < count; ++i)
        if (Satellite::release(at.x, at.y, at.z))
            ++released;
    return released;
}
