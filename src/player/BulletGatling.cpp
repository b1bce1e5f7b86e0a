/*
 * Registers the chaingun streak and its locally run hit RPC. The constructor sets its damage,
 * width and image. The hit adds a white flare where effects are shown, and subclasses change only
 * damage and width.
 */
#include "player/BulletGatling.h"
#include "effects/EffectTools.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "render/Flare.h"

const RuntimeClassRecord BulletGatling::classRecord =
    registeredClassById<BulletGatling, BulletFast, gameclassid::BULLETGATLING>("BulletGatling");

struct RpcBulletGatlingOnHit : RemoteCall<gameclassid::BULLETGATLING_ONHIT, &Bullet::onHitAt<BulletGatling>, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* BulletGatling::getClass() const { return &classRecord; }

BulletGatling::BulletGatling()
{
    damage = 70;
    damageTypeMask = 2;
    widthFactor = 0.5f;
    // With the tail not clipped, the streak is drawn at its full length from the start.
    bClipTail = false;
    setReferenceImage("bulletGatling:0");
}

void BulletGatling::onHit(CollisionVolume* target, float x, float y, float z)
{
    BulletFast::onHit(target, x, y, z);
    // Both checks must pass: effects must be shown, and the flare sprite must exist.
    if (showsHitEffects() && EffectTools::findSprite("flareSmall:0"))
        addEffect(new Flare(x, y, z, 0xFFFFFFFF, 1.0f, 6.0, 0));
}
