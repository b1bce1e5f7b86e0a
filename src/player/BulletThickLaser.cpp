/*
 * A fast bullet registered under its game class id. Its constructor fixes damage, hit width,
 * length scale and image, and its hit runs the base hit logic before adding a client-side flash.
 */
#include "player/BulletThickLaser.h"
#include "effects/EffectTools.h"
#include "effects/FadingFlare.h"
#include "engine/ClientScope.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIdsEggCannon.h"
#include "render/Quad.h"

const RuntimeClassRecord BulletThickLaser::classRecord =
    registeredClassById<BulletThickLaser, BulletFast, gameclassid::BULLETTHICKLASER>("BulletThickLaser");

// Sends the shared Bullet::onHitAt, instantiated for this class, as a local call under this
// class's hit id.
struct RpcBulletThickLaserOnHit
    : RemoteCall<gameclassid::BULLETTHICKLASER_ONHIT, &Bullet::onHitAt<BulletThickLaser>, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* BulletThickLaser::getClass() const { return &classRecord; }

namespace {
constexpr UColor FLASH_COLOUR = 0xFFFFFFFF;
// The flash starts this many times the streak's scale and fades in 1 / rate s.
constexpr float FLASH_SCALE = 3.0f;
constexpr double FLASH_RATE = 0.75;
}

BulletThickLaser::BulletThickLaser()
{
    damage = 1;
    damageTypeMask = 0;
    hitWidthFactor = HIT_WIDTH;
    lengthScale = LENGTH_SCALE;
    setReferenceImage("thickLaserRed:0");
}

void BulletThickLaser::onHit(CollisionVolume* target, float x, float y, float z)
{
    BulletFast::onHit(target, x, y, z);
    // The hit itself runs on every role; the flash is added only where a client scope is active.
    ClientScope client;
    if (!client.isActive())
        return;
    // Without the sprite there is no flash; with lengthScale 3 the flash starts at 3 × 3 = 9.
    if (Quad* flash = EffectTools::findSprite("flareMy:1"))
        addEffect(new FadingFlare(flash, x, y, z, FLASH_COLOUR, FLASH_SCALE * lengthScale, FLASH_RATE));
}
