/*
 * Point coins that drift in a straight line and spin until their LIFETIME of 60 runs down or they
 * leave the view while moving outward. release builds one on the server and runs the construct RPC
 * so each receiver sets value, position and velocity; netPostReplicate then picks the look from
 * the value, and the coin joins the pickup layer. tick moves the coin on every machine, but only
 * the server counts down lifetime and removes it, while clients turn it and animate its sheet. A
 * value outside 1-3 fails an incoming packet, or leaves the coin inert after replication.
 */
#include "enemies/CollectibleFloatingCoin.h"
#include "enemies/CollectibleCoin.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "render/Texture.h"

const RuntimeClassRecord CollectibleFloatingCoin::classRecord =
    registeredClassById<CollectibleFloatingCoin, Collectible, gameclassid::COLLECTIBLEFLOATINGCOIN>("CollectibleFloatingCoin");
const RuntimeClassRecord* CollectibleFloatingCoin::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcCollectibleFloatingCoinConstruct
    : RemoteCall<COLLECTIBLEFLOATINGCOIN_CONSTRUCT, &CollectibleFloatingCoin::local_construct, RPC::RPC_LOCAL> {};
struct RpcCollectibleFloatingCoinOnCollected
    : RemoteCall<COLLECTIBLEFLOATINGCOIN_ONCOLLECTED, &CollectibleFloatingCoin::local_onCollected, RPC::RPC_LOCAL> {};

CollectibleFloatingCoin::CollectibleFloatingCoin() : texture(findSheet("coin")) {}

CollectibleFloatingCoin::~CollectibleFloatingCoin() = default;

void CollectibleFloatingCoin::local_construct(int newValue, Vector3 at, Vector3 newVelocity)
{
    // An unknown value stops construction before anything is set, so value keeps its default of 4
    // and netPostReplicate later makes the coin inert.
    if (!checkKnown(isKnownValue(newValue), "CollectibleFloatingCoin::local_construct"))
        return;
    value = newValue;
    // The drawing angle only; each machine picks its own.
    rotation.z = localFraction() * TWO_PI;
    applyMotion(at, newVelocity);
    controller("CollectibleFloatingCoin::local_construct").waveStats.coinsSpawned.add(1);
}

void CollectibleFloatingCoin::release(int value, Vector3 at, Vector3 velocity)
{
    GameController& gc = controller("CollectibleFloatingCoin::release");
    auto* coin = new CollectibleFloatingCoin;
    // The coin is registered with the role before any of the RPCs below are sent through it.
    theRole()->registerObject(coin, 0);
    coin->rpc_local_construct(value, at, velocity);
    // Runs after construct, so value is already set when the look is chosen; a coin whose value
    // failed the check is made inert here.
    coin->rpc_netPostReplicate();
    coin->rpc_local_onLoaded();
    // With no pickup layer the coin has no place to live and is destroyed at once.
    if (gc.pickupLayer)
        gc.pickupLayer->rpc_local_addChild(coin);
    else
        coin->destroy();
}

void CollectibleFloatingCoin::netPostReplicate()
{
    Collectible::netPostReplicate();
    if (!checkKnown(isKnownValue(value), "CollectibleFloatingCoin::netPostReplicate")) {
        makeInert();
        return;
    }
    // Values 1-3 map to look indices 0-2; for example, value 2 uses index 1.
    CollectibleCoin::applyLook(*this, value - 1);
    showFrame(texture, 0);
    updateVisual();
}

bool CollectibleFloatingCoin::hasDriftedOut()
{
    // A coin still on screen never counts as drifted out, even when it is heading for an edge.
    if (isOnScreen())
        return false;
    FloatRect field = controller("CollectibleFloatingCoin::tick").getVisibleRect();
    return field.isMovingOut(position.x, position.y, velocity.x, velocity.y);
}

void CollectibleFloatingCoin::tick(double time, double dt)
{
    Collectible::tick(time, dt);
    moveStraight(dt);
    NetRole* role = theRole();
    // With dt of 1/60, the 60 of LIFETIME lasts 3600 ticks; the bRemoved check keeps remove from
    // running again on later ticks.
    if (role && role->isServer() && !bRemoved) {
        ServerScope server;
        lifetime -= dt;
        if (lifetime < 0.0 || hasDriftedOut())
            remove();
    }
    ClientScope client;
    if (client.isActive()) {
        // The angle grows by TURN_RATE, which is 2 radians per second of dt. This runs on clients
        // only, because the angle is never sent.
        rotation.z += TURN_RATE * static_cast<float>(dt);
        if (texture)
            showFrame(texture, advanceFrame(dt, static_cast<int>(texture->skins.size())));
    }
    updateVisual();
}

void CollectibleFloatingCoin::local_onCollected(CollisionVolume* by)
{
    Collectible::local_onCollected(by);
    CollectibleCoin::onCoinCollected(*this);
}

// Layout after the collectible: value (compact signed), velocity (x and y as
// 16-bit floats). A value no floating coin has fails the packet.
void CollectibleFloatingCoin::netCopy(Packet* packet)
{
    Collectible::netCopy(packet);
    packet->doInt(value);
    packet->doVector2D16(velocity);
    // The check runs only while reading, so a bad value from the wire stops the packet before it
    // can reach the look.
    if (!packet->bWriting && !isKnownValue(value))
        packet->fail("unknown floating coin value");
}

void CollectibleFloatingCoin::rpc_local_construct(int newValue, Vector3 at, Vector3 newVelocity)
{
    // Sends the construct RPC, which runs local_construct with these same arguments.
    RpcCollectibleFloatingCoinConstruct::send(this, newValue, at, newVelocity);
}
