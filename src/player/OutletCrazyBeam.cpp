/*
 * Sets up the Positron Stream muzzle on the continuous-beam base. The constructor picks its
 * sounds, ribbon visual and flares. Each hit adds a glint after the base hit, and after each
 * replication the ribbon is resized to the beam's power.
 */
#include "player/OutletCrazyBeam.h"
#include "effects/CrazyBeamVisual.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord OutletCrazyBeam::classRecord =
    registeredClassById<OutletCrazyBeam, OutletContinuous, gameclassid::OUTLETCRAZYBEAM>("OutletCrazyBeam");

// Binds the hit message to Bullet::onHitAt instantiated for this class, so a replicated hit lands
// in this class's onHit.
struct RpcOutletCrazyBeamOnHit : RemoteCall<gameclassid::OUTLETCRAZYBEAM_ONHIT, &Bullet::onHitAt<OutletCrazyBeam>, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* OutletCrazyBeam::getClass() const { return &classRecord; }

OutletCrazyBeam::OutletCrazyBeam()
{
    setKind(16, "crazyBeamMiss", "crazyBeamHit", []() -> BeamVisual* { return new CrazyBeamVisual; },
            "flare4:1", 0xFFFFFFFF, 2.0f, 0.0f);
}

void OutletCrazyBeam::onHit(CollisionVolume* volume, float x, float y, float z)
{
    OutletContinuous::onHit(volume, x, y, z);
    sparkle(x, y, z, 0xFF8000FF);
}

void OutletCrazyBeam::netPostReplicate()
{
    OutletContinuous::netPostReplicate();
    // The cast holds because the constructor's setKind made a CrazyBeamVisual for this muzzle; the
    // test skips machines that have no visual.
    if (beamVisual)
        static_cast<CrazyBeamVisual*>(beamVisual.get())->setWidth(power);
}

