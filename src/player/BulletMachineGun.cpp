/*
 * Registers the base railgun streak and its locally run hit RPC. Each subclass constructor calls
 * setKind for its damage, flare size and two images. The normal image is applied at once. After
 * replication the alternative image replaces it when the ship has that option. Hits show a flare
 * whose colour also depends on the ship.
 */
#include "player/BulletMachineGun.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletMachineGun::classRecord =
    registeredClassById<BulletMachineGun, BulletFast, gameclassid::BULLETMACHINEGUN>("BulletMachineGun");

struct RpcBulletMachineGunOnHit
    : RemoteCall<gameclassid::BULLETMACHINEGUN_ONHIT, &Bullet::onHitAt<BulletMachineGun>, RPC::RPC_LOCAL> {};

namespace {
constexpr UColor FLARE_COLOUR = 0xFFFFFF80;
constexpr UColor ALTERNATIVE_FLARE_COLOUR = 0xFFFF4000;
// The hit flare's rate, passed to showHitFlare for every kind.
constexpr double FLARE_RATE = 8.0;
}

const RuntimeClassRecord* BulletMachineGun::getClass() const { return &classRecord; }

// All three kinds share this damage type, and setKind does not change it.
BulletMachineGun::BulletMachineGun() { damageTypeMask = 64; }

void BulletMachineGun::setKind(int newDamage, float newFlareScale, const char* newImage,
                               const char* newAlternativeImage)
{
    damage = newDamage;
    flareScale = newFlareScale;
    image = newImage;
    // Only the pointers are stored, so the image names must outlive the streak. The subclasses
    // pass string literals.
    alternativeImage = newAlternativeImage;
    // The normal image is applied now. netPostReplicate may swap it later.
    setReferenceImage(image);
}

void BulletMachineGun::netPostReplicate()
{
    BulletFast::netPostReplicate();
    // Runs after the base replication so the ship check sees the replicated state. A null
    // alternative keeps the normal image.
    if (alternativeImage && hasAlternativeShip())
        setReferenceImage(alternativeImage);
}

void BulletMachineGun::onHit(CollisionVolume* target, float x, float y, float z)
{
    BulletFast::onHit(target, x, y, z);
    // The colour is picked per hit. flareScale comes from the kind, for example 0.75 for
    // BulletMachineGun1.
    showHitFlare(x, y, z, hasAlternativeShip() ? ALTERNATIVE_FLARE_COLOUR : FLARE_COLOUR, flareScale, FLARE_RATE);
}
