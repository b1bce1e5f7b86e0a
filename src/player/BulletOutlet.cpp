/*
 * Places a beam weapon's muzzle through its owner's ship. muzzlePoint turns the outlet's
 * ship-frame offset into play-field coordinates, and direction adds an angle to the ship's
 * heading. Both fall back when there is no owner or ship.
 */
#include "player/BulletOutlet.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"
#include "game/PlayerInfo.h"

const RuntimeClassRecord BulletOutlet::classRecord =
    registeredClassById<BulletOutlet, Bullet, gameclassid::BULLETOUTLET>("BulletOutlet");

const RuntimeClassRecord* BulletOutlet::getClass() const { return &classRecord; }

BulletOutlet::BulletOutlet()
{
    bDiesOnImpact = false;
    bCountsAsShot = false;
}

BulletOutlet::~BulletOutlet() = default;

GameObject* BulletOutlet::ownerShip()
{
    auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
    return owner ? static_cast<GameObject*>(owner->ship.get()) : nullptr;
}

Vector3 BulletOutlet::muzzlePoint()
{
    Vector3 at = position;
    // Without a ship, the raw offset is returned unchanged.
    if (GameObject* ship = ownerShip())
        ship->local2world(at, position);
    return at;
}

float BulletOutlet::direction(float angleOffset)
{
    GameObject* ship = ownerShip();
    return (ship ? ship->heading : 0.0f) + angleOffset;
}
