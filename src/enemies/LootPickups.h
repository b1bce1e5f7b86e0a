#pragma once
#include "enemies/LootTable.h"
#include "engine/Vector3.h"

class QelBase;

// Turns the drops of a loot roll into real pickups: made on the server,
// registered, constructed at the enemy's position and loaded, ready for the
// enemy's drop container.
class PlayerInfo;

class LootPickups {
public:
    // The pickup of the drop; a gift holds a random weapon of the planet.
    static QelBase* make(const LootTable::Drop& drop, Vector3 at);
    // A power-up kept for one player, as the campaign hands out to catch up.
    static QelBase* makeReservedPowerup(Vector3 at, PlayerInfo* player);
    // Server only: count satellites of the kinds the planet allows, set free
    // at the point to drift until a ship docks them; what a boss or a safe
    // box leaves when it breaks. Returns how many were released.
    static int releaseSatellites(Vector3 at, int count);
};
