#include "player/Dock.h"
#include "engine/TreeLimits.h"
#include "effects/EffectTools.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RefusedCall.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/SavePacket.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "player/PlayerObject.h"
#include "player/Satellite.h"
#include "render/Quad.h"

const RuntimeClassRecord Dock::classRecord = registeredClassById<Dock, Renderable, gameclassid::DOCK>("Dock");

namespace {
// The dock's offset travels as x and y and arrives in the ship's plane.
void setupInPlace(Dock& dock, int newKind, PlayerInfo* owner, Dock* parent, Vector3 offset)
{
    dock.local_setup(newKind, owner, parent, offset.x, offset.y, offset.z);
}
}

struct RpcDockSetup : RemoteCall<gameclassid::DOCK_SETUP, &setupInPlace, RPC::RPC_LOCAL> {};
struct RpcDockSetSatellite : RemoteCall<gameclassid::DOCK_SETSATELLITE, &Dock::local_setSatellite, RPC::RPC_LOCAL> {};
struct RpcDockSetDisabled : RemoteCall<gameclassid::DOCK_SETDISABLED, &Dock::local_setDisabled, RPC::RPC_LOCAL> {};

namespace {
constexpr float HALF_PI = 1.5707964f;

float scrollAngle()
{
    GameController* gc = GameController::current();
    return gc ? gc->scrollAngle.value : HALF_PI;
}
}

const RuntimeClassRecord* Dock::getClass() const { return &classRecord; }

Dock::Dock()
{
    setSkin(EffectTools::findSprite("dock:0"));
    bDontDraw = true;
}

Dock::~Dock() { destroySatellite(); }

// The satellite goes with its dock on every machine at once.
void Dock::destroySatellite()
{
    QelBase* gone = satellite.get();
    hold(nullptr);
    if (!gone)
        return;
    NetRole* role = theRole();
    if (role && gone->isValidUID() && role->findObject(gone->objectUID) == gone)
        role->unregisterObject(gone);
    else if (gone->isValidUID())
        gone->objectUID = -1;
    delete gone;
}

void Dock::hold(Satellite* held)
{
    QelBase* before = satellite.get();
    if (before && treelimits::keeperOf(before) == this)
        treelimits::letGo(before);
    satellite.set(held);
    if (held && treelimits::isFree(held))
        treelimits::keep(this, held);
}

Satellite* Dock::getSatellite() const { return static_cast<Satellite*>(satellite.get()); }
Dock* Dock::getParentDock() const { return static_cast<Dock*>(parentDock.get()); }
PlayerInfo* Dock::getOwnerPlayer() const { return static_cast<PlayerInfo*>(ownerPlayer.get()); }

void Dock::local_setup(int newKind, PlayerInfo* owner, Dock* parent, float x, float y, float z)
{
    kind = newKind;
    ownerPlayer.set(owner);
    parentDock.set(parent);
    offset = {x, y, z};
}

bool Dock::canAccept(const Satellite* candidate) const
{
    if (bDisabled || getSatellite() || !candidate || candidate->dockKind != kind)
        return false;
    Dock* parent = getParentDock();
    return !parent || parent->getSatellite() != nullptr;
}

void Dock::setState(int newState)
{
    displayState = newState;
    bDontDraw = newState == DISPLAY_HIDDEN;
    setSkin(EffectTools::frame("dock", newState == DISPLAY_HIGHLIGHTED ? 1 : 0));
    updateVisual();
}

void Dock::local_setSatellite(Satellite* newSatellite)
{
    // The dock ends what it holds: never a node above itself.
    if (newSatellite && newSatellite->isAncestorOf(this)) {
        refuseCall("Dock::local_setSatellite", "satellite %d above its dock refused.", newSatellite->objectUID);
        return;
    }
    GameController* gc = GameController::current();
    if (Satellite* previous = getSatellite()) {
        hold(nullptr);
        previous->rpc_local_setDock(nullptr);
        if (gc && gc->satelliteLayer)
            gc->satelliteLayer->rpc_local_addChild(previous);
    }
    if (!newSatellite) {
        hold(nullptr);
        return;
    }
    if (gc && gc->satelliteLayer)
        gc->satelliteLayer->rpc_local_removeChild(newSatellite);
    // Out of the satellite layer, a satellite that something else owns
    // would be ended twice.
    if (!treelimits::canKeep(this, newSatellite)) {
        hold(nullptr);
        refuseCall("Dock::local_setSatellite", "satellite %d owned elsewhere refused.", newSatellite->objectUID);
        return;
    }
    hold(newSatellite);
    newSatellite->rpc_local_setDock(this);
    if (PlayerInfo* owner = getOwnerPlayer())
        owner->rpc_local_giveBonus(PlayerInfo::BONUS_SATELLITE, newSatellite->satelliteType);
}

Vector3 Dock::placement() const
{
    PlayerInfo* owner = getOwnerPlayer();
    auto* ship = owner ? static_cast<PlayerObject*>(owner->ship.get()) : nullptr;
    Vector3 base = ship ? ship->basePosition : Vector3{};
    return base + offset.rotate(scrollAngle());
}

void Dock::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    position = placement();
    if (displayState == DISPLAY_HIGHLIGHTED)
        rotation.z += SPIN_RATE * static_cast<float>(dt);
    updateVisual();
    Satellite* held = getSatellite();
    if (!held)
        return;
    held->tick(time, dt);
    if (held->bRemoved) {
        hold(nullptr);
        held->destroy();
    }
}

void Dock::render()
{
    Renderable::render();
    if (Satellite* held = getSatellite(); held && !held->bRemoved)
        held->render();
}

// The Renderable part; kind as a compact signed integer; owner and parent as
// object references; offset x and y as 16-bit floats; the satellite as an
// object reference; the display state as a compact signed integer; bDisabled
// as a bit.
void Dock::netCopy(Packet* packet)
{
    // Docks belong to their ship and are only ever named by index in a saved
    // game; one that a saved game would make is refused, so that no made-up
    // dock takes a satellite along when the refused objects are let go.
    if (!packet->bWriting && (packet->flags & Packet::PACKET_SAVE)) {
        packet->fail("dock stored whole in a saved game");
        return;
    }
    Renderable::netCopy(packet);
    PlayerInfo* owner = getOwnerPlayer();
    Dock* parent = getParentDock();
    Satellite* held = getSatellite();
    packet->doInt(kind);
    packet->doPointer2(owner);
    packet->doPointer2(parent);
    packet->doFloat16(offset.x);
    packet->doFloat16(offset.y);
    packet->doPointer2(held);
    packet->doInt(displayState);
    packet->doBool(bDisabled);
    if (packet->bWriting || packet->hasError())
        return;
    // The dock ends the satellite it holds, so a copy may only give an empty
    // dock a satellite that nothing else holds; the one held stays.
    if (held != getSatellite() && !canHoldCopied(held)) {
        packet->fail("docked satellite that is not this dock's own");
        return;
    }
    ownerPlayer.set(owner);
    parentDock.set(parent == this ? nullptr : parent);
    hold(held);
    offset.z = 0.0f;
    if (displayState < DISPLAY_HIDDEN || displayState > DISPLAY_HIGHLIGHTED)
        displayState = DISPLAY_HIDDEN;
    bDontDraw = displayState == DISPLAY_HIDDEN;
}

bool Dock::canHoldCopied(Satellite* candidate) const
{
    if (getSatellite() || !treelimits::canKeep(this, candidate))
        return false;
    QelBase* home = candidate->dock.get();
    return !home || home == this;
}

void Dock::serializeSavegame(bool, SavePacket& packet)
{
    packet.doObjectIndex(this);
    Satellite* held = getSatellite();
    packet.doPointer2(held);
    if (packet.bWriting || packet.hasError())
        return;
    if (held && (held->dock.get() != this || !held->hasSaneState())) {
        packet.fail("docked satellite out of place");
        return;
    }
    savedSatellite.set(held);
}

void Dock::takeSavedSatellite(bool bAccepted)
{
    auto* saved = static_cast<Satellite*>(savedSatellite.get());
    savedSatellite.set(nullptr);
    if (!bAccepted || saved == getSatellite())
        return;
    destroySatellite();
    hold(saved);
}

void Dock::rpc_local_setup(int newKind, PlayerInfo* owner, Dock* parent, float x, float y, float z)
{
    RpcDockSetup::send(this, newKind, owner, parent, Vector3{x, y, z});
}

void Dock::rpc_local_setSatellite(Satellite* newSatellite) { RpcDockSetSatellite::send(this, newSatellite); }
void Dock::rpc_local_setDisabled(bool bValue) { RpcDockSetDisabled::send(this, bValue); }
