/*
 * A falling weapon power-up that may be reserved for one player. local_construct stores the
 * reserved player as collector through its RPC and starts the fall. tick runs the fall; on clients
 * it also animates the atom sheet and, when the power-up is reserved, moves the halo and tints it
 * with that player's colour. render draws that halo beneath the atom. Collecting raises the ship's
 * current weapon by one level and grants a firepower bonus. Only unreserved power-ups count in the
 * wave's spawned and collected power-up statistics.
 */
#include "enemies/CollectiblePowerup.h"
#include "effects/EffectTools.h"
#include "engine/ClientScope.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "player/PlayerObject.h"
#include "render/Quad.h"
#include "render/Texture.h"

const RuntimeClassRecord CollectiblePowerup::classRecord =
    registeredClassById<CollectiblePowerup, Collectible, gameclassid::COLLECTIBLEPOWERUP>("CollectiblePowerup");
const RuntimeClassRecord* CollectiblePowerup::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcCollectiblePowerupConstruct
    : RemoteCall<COLLECTIBLEPOWERUP_CONSTRUCT, &CollectiblePowerup::local_construct, RPC::RPC_LOCAL> {};
struct RpcCollectiblePowerupOnCollected
    : RemoteCall<COLLECTIBLEPOWERUP_ONCOLLECTED, &CollectiblePowerup::local_onCollected, RPC::RPC_LOCAL> {};

CollectiblePowerup::CollectiblePowerup() : texture(findSheet("atom"))
{
    showFrame(texture, 0);
    // The halo is optional: without the ring sprite, halo stays null and is never updated or
    // drawn.
    if (Quad* ring = EffectTools::findSprite("circleBlur:1")) {
        halo = std::make_unique<Renderable>();
        halo->setSkin(ring);
    }
}

CollectiblePowerup::~CollectiblePowerup() = default;

void CollectiblePowerup::local_construct(Vector3 at, PlayerInfo* reserved)
{
    // The collector is set before the fall starts. With a null reserved player, collector stays
    // empty and no halo is drawn.
    rpc_local_setCollector(reserved);
    fallFrom(at);
    if (!reserved)
        controller("CollectiblePowerup::local_construct").waveStats.powerupsSpawned.add(1);
}

void CollectiblePowerup::tick(double time, double dt)
{
    Collectible::tick(time, dt);
    tickFalling(dt);
    ClientScope client;
    if (!client.isActive())
        return;
    if (texture)
        showFrame(texture, advanceFrame(dt, static_cast<int>(texture->skins.size())));
    auto* reserved = static_cast<PlayerInfo*>(collector.get());
    // The halo follows the atom and takes the reserved player's colour on every client tick.
    if (halo && reserved) {
        halo->color = reserved->playerID2color();
        halo->position = position;
        halo->updateVisual();
    }
}

void CollectiblePowerup::render()
{
    if (halo && collector.get() && !bDontDraw)
        halo->render();
    Collectible::render();
}

void CollectiblePowerup::local_onCollected(CollisionVolume* by)
{
    Collectible::local_onCollected(by);
    PlayerObject* ship = shipOf(by);
    PlayerInfo* player = playerOf(by);
    int type = 0;
    int level = 0;
    weaponOf(ship, type, level);
    // The weapon type is kept and the level rises by one, so a ship on weapon 2 at level 3 moves
    // to weapon 2 at level 4.
    ++level;
    if (ship)
        ship->rpc_local_setWeapon(type, level);
    if (player) {
        player->rpc_local_giveBonus(PlayerInfo::BONUS_FIREPOWER, level);
        checkMaxPower(player, level);
    }
    playSound("powerupWeaponSound", 0.0f);
    // This uses the same unreserved test as the spawn count in local_construct, so reserved
    // power-ups appear in neither count.
    if (!collector.get())
        controller("CollectiblePowerup::local_onCollected").waveStats.powerupsCollected.add(1);
}

// Layout after the collectible: velocity (x and y as 16-bit floats).
void CollectiblePowerup::netCopy(Packet* packet)
{
    Collectible::netCopy(packet);
    packet->doVector2D16(velocity);
}

void CollectiblePowerup::rpc_local_construct(Vector3 at, PlayerInfo* reserved)
{
    RpcCollectiblePowerupConstruct::send(this, at, reserved);
}
