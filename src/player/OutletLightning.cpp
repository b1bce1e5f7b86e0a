/*
 * Registers the Lightning Fryer muzzle on the continuous-beam base. The constructor gives it its
 * sounds, arc visual and small flares, and each hit adds a glint after the base hit.
 */
#include "player/OutletLightning.h"
#include "effects/LightningVisual.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord OutletLightning::classRecord =
    registeredClassById<OutletLightning, OutletContinuous, gameclassid::OUTLETLIGHTNING>("OutletLightning");

// Binds the hit message to Bullet::onHitAt for this class, so replicated hits reach this onHit and
// its glint.
struct RpcOutletLightningOnHit : RemoteCall<gameclassid::OUTLETLIGHTNING_ONHIT, &Bullet::onHitAt<OutletLightning>, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* OutletLightning::getClass() const { return &classRecord; }

OutletLightning::OutletLightning()
{
    setKind(4, "lightningMiss", "lightningHit", []() -> BeamVisual* { return new LightningVisual; },
            "flareSmall:1", 0xFFFFFFFF, 1.0f, 1.0f);
}

void OutletLightning::onHit(CollisionVolume* volume, float x, float y, float z)
{
    OutletContinuous::onHit(volume, x, y, z);
    sparkle(x, y, z, 0xFFFFFFFF);
}

