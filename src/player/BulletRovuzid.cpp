/*
 * Registers the allied gunship's machine-gun streak on top of BulletFast with its damage, damage
 * mask and image. After replication it switches to the alternative image when hasAlternativeShip
 * holds. Each hit shows a flare whose colour follows the same test.
 */
#include "player/BulletRovuzid.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletRovuzid::classRecord =
    registeredClassById<BulletRovuzid, BulletFast, gameclassid::BULLETROVUZID>("BulletRovuzid");

struct RpcBulletRovuzidOnHit : RemoteCall<gameclassid::BULLETROVUZID_ONHIT, &Bullet::onHitAt<BulletRovuzid>, RPC::RPC_LOCAL> {};

namespace {
constexpr int DAMAGE = 50;
constexpr uint32_t DAMAGE_KINDS = 2;
constexpr UColor FLARE_COLOUR = 0xFFFF4000;
constexpr UColor ALTERNATIVE_FLARE_COLOUR = 0xFFFFFF80;
constexpr float FLARE_SCALE = 1.0f;
constexpr double FLARE_RATE = 8.0;
}

const RuntimeClassRecord* BulletRovuzid::getClass() const { return &classRecord; }

BulletRovuzid::BulletRovuzid()
{
    damage = DAMAGE;
    damageTypeMask = DAMAGE_KINDS;
    setReferenceImage(IMAGE);
}

void BulletRovuzid::netPostReplicate()
{
    BulletFast::netPostReplicate();
    // This runs after BulletFast's replication step, so the constructor's IMAGE is replaced only
    // once the replicated state is in place.
    if (hasAlternativeShip())
        setReferenceImage(ALTERNATIVE_IMAGE);
}

void BulletRovuzid::onHit(CollisionVolume* target, float x, float y, float z)
{
    BulletFast::onHit(target, x, y, z);
    showHitFlare(x, y, z, hasAlternativeShip() ? ALTERNATIVE_FLARE_COLOUR : FLARE_COLOUR, FLARE_SCALE, FLARE_RATE);
}
