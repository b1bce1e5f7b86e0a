/*
 * Builds, switches and fires the outlet children that the beam weapons shoot through. A subclass's
 * local_setPowerLevel gives installOutlets a table of rows and a factory, and installOutlets
 * replaces the children with new outlets for the level's row. Starting and stopping fire go out as
 * the two remote calls, whose local handlers set the firing flag of each outlet child. On the
 * server, fire makes every outlet shoot once and then applies the recoil. The outlet list is
 * rebuilt from the child links on every use.
 */
#include "player/WeaponBeam.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/PlayerInfo.h"
#include "player/OutletContinuous.h"

const RuntimeClassRecord WeaponBeam::classRecord = registeredClassById<WeaponBeam, Weapon, gameclassid::WEAPONBEAM>("WeaponBeam");

using namespace gameclassid;
// These bind the beam-on and beam-off call ids to local_beamOn and local_beamOff; rpc_local_beamOn
// and rpc_local_beamOff send through them.
struct RpcWeaponBeamOn : RemoteCall<WEAPONBEAM_BEAMON, &WeaponBeam::local_beamOn, RPC::RPC_LOCAL> {};
struct RpcWeaponBeamOff : RemoteCall<WEAPONBEAM_BEAMOFF, &WeaponBeam::local_beamOff, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* WeaponBeam::getClass() const { return &classRecord; }

WeaponBeam::WeaponBeam() = default;

std::vector<std::vector<WeaponBeam::Outlet>> WeaponBeam::frontOutletRows(std::span<const Strength> strengths,
                                                                         float cone)
{
    // Row i holds one outlet with the damage and power of strengths[i], so twelve strengths give
    // twelve one-outlet rows. An empty span gives no rows.
    std::vector<std::vector<Outlet>> rows;
    for (const Strength& s : strengths)
        rows.push_back({{20.0f, 0.0f, 0.0f, cone, s.damage, s.power}});
    return rows;
}

void WeaponBeam::installOutlets(int level, std::span<const std::vector<Outlet>> rows, OutletContinuous* (*make)())
{
    // The level is stored before the old children are deleted. A level with no row (row < 0)
    // therefore keeps the new level and ends with no outlets at all.
    Weapon::local_setPowerLevel(level);
    rpc_local_deleteChildren();
    int row = volleyRow(level);
    if (row < 0)
        return;
    auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
    // The row index is not bounds-checked, so rows must have an entry for every non-negative value
    // volleyRow can return.
    for (const Outlet& o : rows[static_cast<size_t>(row)]) {
        OutletContinuous* outlet = make();
        // Each outlet is registered with the role before it is attached and replicated. It is
        // added as a child last, which is what lets outlets() find it.
        theRole()->registerObject(outlet, 0);
        outlet->rpc_local_attach(owner, o.forward, o.left, 0.0f, o.angle, o.cone, o.damage, o.power);
        outlet->rpc_netPostReplicate();
        outlet->rpc_local_onLoaded();
        rpc_local_addChild(outlet);
    }
}

void WeaponBeam::fire()
{
    for (OutletContinuous* outlet : outlets())
        outlet->server_onFire(true);
    // The recoil comes once per fire call, after every outlet has shot.
    recoil(-8.0f, 4.0f);
}

void WeaponBeam::startFiring() { rpc_local_beamOn(); }

void WeaponBeam::stopFiring() { rpc_local_beamOff(); }

void WeaponBeam::local_beamOn() { switchOutlets(true); }

void WeaponBeam::local_beamOff() { switchOutlets(false); }

void WeaponBeam::switchOutlets(bool bOn)
{
    for (OutletContinuous* outlet : outlets())
        outlet->rpc_local_setFiring(bOn);
}

// A server may put any object under the weapon: only its outlets count.
std::vector<OutletContinuous*> WeaponBeam::outlets() const
{
    std::vector<OutletContinuous*> found;
    // Removed nodes are skipped, so a child still being deleted never fires or switches.
    for (BasicLink* node = firstChild; node; node = node->nextSibling)
        if (auto* object = static_cast<QelBase*>(node);
            !node->bRemoved && object->getClass()->isKindOf(&OutletContinuous::classRecord))
            found.push_back(static_cast<OutletContinuous*>(object));
    return found;
}

void WeaponBeam::rpc_local_beamOn() { RpcWeaponBeamOn::send(this); }

void WeaponBeam::rpc_local_beamOff() { RpcWeaponBeamOff::send(this); }
