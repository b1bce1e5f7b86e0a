/*
 * Registers the Plasma Rifle muzzle on the continuous-beam base. The constructor chooses its
 * sounds, plasma visual and tinted small flares, and each hit is followed by a glint.
 */
#include "player/OutletPlasma.h"
#include "effects/PlasmaVisual.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord OutletPlasma::classRecord =
    registeredClassById<OutletPlasma, OutletContinuous, gameclassid::OUTLETPLASMA>("OutletPlasma");

// Binds the hit message to Bullet::onHitAt for this class, so replicated hits run this onHit.
struct RpcOutletPlasmaOnHit : RemoteCall<gameclassid::OUTLETPLASMA_ONHIT, &Bullet::onHitAt<OutletPlasma>, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* OutletPlasma::getClass() const { return &classRecord; }

OutletPlasma::OutletPlasma()
{
    setKind(8, "plasmaMiss", "plasmaHit", []() -> BeamVisual* { return new PlasmaVisual; },
            "flareSmall:0", 0xFFFF80FF, 1.0f, 1.0f);
}

void OutletPlasma::onHit(CollisionVolume* volume, float x, float y, float z)
{
    OutletContinuous::onHit(volume, x, y, z);
    sparkle(x, y, z, 0xFFFF00FF);
}

