/*
 * Registers the microgun satellite's streak and its locally run hit RPC. The constructor sets
 * damage, damage type and image. A hit applies BulletFast's hit, and then, where effects are
 * shown, adds a flare and a spark burst aimed away from the struck volume's centre.
 */
#include "player/BulletMicrogun.h"
#include "effects/EffectTools.h"
#include "effects/SparkBurst.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "render/Flare.h"
#include "render/Quad.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord BulletMicrogun::classRecord =
    registeredClassById<BulletMicrogun, BulletFast, gameclassid::BULLETMICROGUN>("BulletMicrogun");

struct RpcBulletMicrogunOnHit
    : RemoteCall<gameclassid::BULLETMICROGUN_ONHIT, &Bullet::onHitAt<BulletMicrogun>, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* BulletMicrogun::getClass() const { return &classRecord; }

BulletMicrogun::BulletMicrogun()
{
    damage = 300;
    damageTypeMask = 64;
    setReferenceImage("satelliteMicrogunBullet:0");
}

void BulletMicrogun::onHit(CollisionVolume* target, float x, float y, float z)
{
    BulletFast::onHit(target, x, y, z);
    // Servers and low detail clients get no effects at all.
    if (!showsHitEffects())
        return;
    // A missing flare sprite skips only the flare. The sparks are still tried.
    if (EffectTools::findSprite("flareSmall:0"))
        addEffect(new Flare(x, y, z, 0xFFFFFF80, 1.0f, 8.0, 0));
    Quad* spark = EffectTools::findSprite("sparkB:0");
    // Without a target there is no centre to aim away from, so no sparks are made.
    if (!spark || !target)
        return;
    // A hit at (10, 0) on a volume centred at the origin gives 0, so the sparks fly along +x.
    float away = std::atan2(y - target->position.y, x - target->position.x);
    // Four sparks spread over π/4 around the away direction.
    addEffect(new SparkBurst(spark, 4, x, y, z, away, std::numbers::pi_v<float> / 4.0f, 10.0f, 200.0f, 0.5f, 1.0f,
                             8.0));
}
