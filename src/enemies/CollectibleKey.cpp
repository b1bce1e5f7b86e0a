/*
 * The key collectible, worth a fixed 11111 points, is thrown from a point by the construct RPC and
 * bounces through tickThrown, with an optional glow sprite drawn beneath it. Clients animate the
 * key sheet from the animation phase and tick the glow. On collection, a client whose local player
 * is still in the game adds one key to the current profile and shows a key bonus with the new
 * total. A sound plays and the wave count of collected keys rises. sendMotion re-sends position
 * and velocity through the set-motion RPC.
 */
#include "enemies/CollectibleKey.h"
#include "app/Global.h"
#include "effects/EffectTools.h"
#include "engine/ClientScope.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "menus/AnimatedSprite.h"
#include "render/Sound.h"
#include "render/Texture.h"
#include <algorithm>

const RuntimeClassRecord CollectibleKey::classRecord =
    registeredClassById<CollectibleKey, Collectible, gameclassid::COLLECTIBLEKEY>("CollectibleKey");
const RuntimeClassRecord* CollectibleKey::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcCollectibleKeyConstruct
    : RemoteCall<COLLECTIBLEKEY_CONSTRUCT, &CollectibleKey::local_construct, RPC::RPC_LOCAL> {};
struct RpcCollectibleKeyOnCollected
    : RemoteCall<COLLECTIBLEKEY_ONCOLLECTED, &CollectibleKey::local_onCollected, RPC::RPC_LOCAL> {};
struct RpcCollectibleKeySetMotion
    : RemoteCall<COLLECTIBLEKEY_SETMOTION, &CollectibleKey::local_setMotion, RPC::RPC_LOCAL> {};

namespace {
constexpr const char* GLOW_IMAGE = "godcorona2:0";
}

CollectibleKey::CollectibleKey() : texture(findSheet("key"))
{
    points = POINTS;
    showFrame(texture, 0);
    // The glow is optional: without its sprite, glow stays null and both tick and render skip it.
    if (EffectTools::findSprite(GLOW_IMAGE)) {
        glow = std::make_unique<AnimatedSprite>(GLOW_IMAGE, 0.0f, GLOW_FRAME_RATE);
        glow->setScale(GLOW_SCALE);
        glow->color = GLOW_COLOUR;
    }
}

CollectibleKey::~CollectibleKey() = default;

void CollectibleKey::local_construct(Vector3 at)
{
    throwFrom(at);
    // The wave's count of keys dropped.
    controller("CollectibleKey::local_construct").waveStats.keysSpawned.add(1);
}

void CollectibleKey::tick(double time, double dt)
{
    Collectible::tick(time, dt);
    tickThrown(dt);
    if (glow)
        glow->tick(time, dt);
    ClientScope client;
    if (client.isActive() && texture) {
        int frames = static_cast<int>(texture->skins.size());
        advanceFrame(dt, frames);
        // The frame comes from animPhase, not from advanceFrame's return value. With 8 frames,
        // phase 0.5 gives frame 4, and the min keeps phase 1.0 on frame 7.
        showFrame(texture, std::min(static_cast<int>(animPhase * static_cast<float>(frames)), frames - 1));
    }
}

void CollectibleKey::render()
{
    // The glow is drawn first so the key appears over it.
    if (glow && !bDontDraw) {
        glow->position = position;
        glow->updateVisual();
        glow->render();
    }
    Collectible::render();
}

void CollectibleKey::addToProfile(PlayerInfo* player)
{
    ClientScope client;
    // The key is added only on the machine of a local player who is still playing, so other copies
    // of the same pickup add nothing.
    if (!client.isActive() || !player || !player->isLocal() || player->bOut || !global)
        return;
    ProfileData& profile = global->profileManager.current();
    profile.keysHeld.add(1);
    // This calls local_giveBonus rather than the RPC, so the bonus shows only on this machine. It
    // carries keysHeld after the add, so a player who held four keys sees 5.
    player->local_giveBonus(PlayerInfo::BONUS_KEY, profile.keysHeld.get());
}

void CollectibleKey::local_onCollected(CollisionVolume* by)
{
    Collectible::local_onCollected(by);
    addToProfile(playerOf(by));
    clientPlaySound(Sound::find("keyCollect"));
    // Counted on each call, together with keysSpawned from local_construct.
    controller("CollectibleKey::local_onCollected").waveStats.keysCollected.add(1);
}

// Layout after the collectible: velocity (x and y as 16-bit floats).
void CollectibleKey::netCopy(Packet* packet)
{
    Collectible::netCopy(packet);
    packet->doVector2D16(velocity);
}

void CollectibleKey::sendMotion() { rpc_local_setMotion(position, velocity); }

void CollectibleKey::rpc_local_construct(Vector3 at) { RpcCollectibleKeyConstruct::send(this, at); }
void CollectibleKey::rpc_local_setMotion(Vector3 at, Vector3 newVelocity)
{
    RpcCollectibleKeySetMotion::send(this, at, newVelocity);
}
