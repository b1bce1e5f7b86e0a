/*
 * Runs the egg shot. It is launched through a replicated call that sets its heading, velocity and
 * picture on every machine, and each machine moves it by its velocity in tick. Only the server
 * decides its end: it removes eggs that leave the screen, breaks those that fall below the bottom
 * edge plus their own offset, and hits ships it touches. A break is sent to clients, which add the
 * splash effect and sound. netCopy adds the velocity to Bullet's state.
 */
#include "enemies/Egg.h"
#include "effects/EggBreak.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ResourceManager.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "render/Skin.h"
#include "render/Sound.h"
#include <cmath>
#include <string>

const RuntimeClassRecord Egg::classRecord = registeredClassById<Egg, Bullet, gameclassid::EGG>("Egg");
const RuntimeClassRecord* Egg::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcEggLaunch : RemoteCall<EGG_LAUNCH, &Egg::local_launch, RPC::RPC_LOCAL> {};
struct RpcEggBreak : RemoteCall<EGG_BREAK, &Egg::client_break, RPC::RPC_CLIENTS> {};

namespace {

// Looks up the skin named "egg:" plus the index. It is null when there is no resource manager or
// when the resource found is not a Skin.
Skin* eggPicture(int index)
{
    std::string name = "egg:" + std::to_string(index);
    QelBase* resource = qel && qel->pResourceManager ? qel->pResourceManager->find(name, false) : nullptr;
    return dynamic_cast<Skin*>(resource);
}

}

Egg::Egg()
{
    // The low 16 bits of a random draw, scaled to a length and shifted down by 16. A draw of 0
    // gives -16 and 16384 gives -8. Each egg therefore breaks at its own height.
    breakOffset = static_cast<float>(qelRand() & 0xFFFF) / 32768.0f * 16.0f - 16.0f;
    // An egg that is never launched keeps picture 0.
    if (Skin* skin = eggPicture(0))
        setSkin(skin);
}

Egg::~Egg() = default;

void Egg::local_launch(Vector3 at, float angle, float speed, bool bSkinFlagA, bool bSkinFlagB)
{
    setHeading(angle);
    position = at;
    // The velocity lies in the x-y plane at the given angle. With angle 0 and speed 100 it is
    // (100, 0, 0).
    velocity = Vector3{std::cos(angle), std::sin(angle), 0.0f} * speed;
    rotation.z = angle;
    Skin* skin = eggPicture((bSkinFlagA ? 0 : 1) + (bSkinFlagB ? 2 : 0));
    // The skin is set only when it changes, and only when the picture exists.
    if (skin && skin != pSkin)
        setSkin(skin);
    updateVisual();
}

void Egg::tick(double time, double dt)
{
    position = position + velocity * static_cast<float>(dt);
    updateVisual();
    NetRole* role = theRole();
    // Only the server ends eggs. An egg already removed this frame skips the checks.
    if (role && role->isServer() && !bRemoved) {
        ServerScope server;
        if (!isOnScreen())
            remove();
        GameController* gc = GameController::current();
        // The egg breaks once its y drops below the bottom edge plus its offset. Clients get the
        // splash before the egg is removed.
        if (gc && gc->getBottomEdge() + breakOffset > position.y) {
            rpc_client_break();
            remove();
        }
        const float point[3] = {position.x, position.y, position.z};
        // The hit is a point test at the egg's centre against the targets, with radius 0.
        if (CollisionVolume* target = findPointHit(targetList(false), point, 0.0f))
            rpc_local_hit(target);
    }
    Bullet::tick(time, dt);
}

void Egg::client_break()
{
    GameController* gc = GameController::current();
    // The splash needs its sheet and the back effect layer. The sound plays either way.
    bool bHasSheet = qel && qel->pResourceManager && qel->pResourceManager->find("eggBreak", false);
    if (gc && gc->backEffectLayer && bHasSheet)
        gc->backEffectLayer->addChild(new EggBreak(position.x, position.y, position.z));
    clientPlaySoundAt(Sound::find("eggBreakSound"), position.x, position.y, position.z, -0.25f, 0.0f);
}

// Layout after the game object: velocity (x and y as 16-bit floats).
void Egg::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    packet->doVector2D16(velocity);
}

void Egg::rpc_local_launch(Vector3 at, float angle, float speed, bool bSkinFlagA, bool bSkinFlagB)
{
    RpcEggLaunch::send(this, at, angle, speed, bSkinFlagA, bSkinFlagB);
}

void Egg::rpc_client_break() { RpcEggBreak::send(this); }
