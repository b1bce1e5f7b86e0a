/*
 * A coin kind of pickup. local_construct checks the coin's value, throws it from a point and
 * counts it among the wave's spawned coins; replication then applies the colour, points and scale
 * from the tables for that value. Each tick runs the base collection test, then the thrown motion
 * with its server bounce, whose corrections return through local_setMotion, and on clients the
 * frame animation. Collecting a coin plays its sound and counts it as taken.
 */
#include "enemies/CollectibleCoin.h"
#include "engine/ClientScope.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "render/Texture.h"

const RuntimeClassRecord CollectibleCoin::classRecord =
    registeredClassById<CollectibleCoin, Collectible, gameclassid::COLLECTIBLECOIN>("CollectibleCoin");
const RuntimeClassRecord* CollectibleCoin::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcCollectibleCoinConstruct
    : RemoteCall<COLLECTIBLECOIN_CONSTRUCT, &CollectibleCoin::local_construct, RPC::RPC_LOCAL> {};
struct RpcCollectibleCoinOnCollected
    : RemoteCall<COLLECTIBLECOIN_ONCOLLECTED, &CollectibleCoin::local_onCollected, RPC::RPC_LOCAL> {};
struct RpcCollectibleCoinSetMotion
    : RemoteCall<COLLECTIBLECOIN_SETMOTION, &CollectibleCoin::local_setMotion, RPC::RPC_LOCAL> {};

namespace {

// These tables are indexed by value 0 to 2; netPostReplicate checks the value before applyLook
// indexes them.
constexpr float SCALE[CollectibleCoin::VALUES] = {0.6f, 0.8f, 1.0f};
constexpr int POINTS[CollectibleCoin::VALUES] = {100, 1000, 10000};

}

CollectibleCoin::CollectibleCoin() : texture(findSheet("coin")) {}

CollectibleCoin::~CollectibleCoin() = default;

void CollectibleCoin::applyLook(GameObject& coin, int row)
{
    coin.color = COLOUR;
    coin.points = POINTS[row];
    coin.setScale(SCALE[row]);
}

void CollectibleCoin::local_construct(int newValue, Vector3 at)
{
    // An unknown value stops here, so nothing is thrown or counted.
    if (!checkKnown(isKnownValue(newValue), "CollectibleCoin::local_construct"))
        return;
    value = newValue;
    throwFrom(at);
    controller("CollectibleCoin::local_construct").waveStats.coinsSpawned.add(1);
}

void CollectibleCoin::netPostReplicate()
{
    Collectible::netPostReplicate();
    // A coin still holding the default value, VALUES, fails this check.
    if (!checkKnown(isKnownValue(value), "CollectibleCoin::netPostReplicate")) {
        makeInert();
        return;
    }
    applyLook(*this, value);
    showFrame(texture, 0);
    updateVisual();
}

void CollectibleCoin::tick(double time, double dt)
{
    Collectible::tick(time, dt);
    tickThrown(dt);
    ClientScope client;
    if (client.isActive() && texture)
        showFrame(texture, advanceFrame(dt, static_cast<int>(texture->skins.size())));
}

void CollectibleCoin::onCoinCollected(Collectible& coin)
{
    coin.playSound("coinSound", 0.3f);
    controller("CollectibleCoin::local_onCollected").waveStats.coinsCollected.add(1);
}

void CollectibleCoin::local_onCollected(CollisionVolume* by)
{
    Collectible::local_onCollected(by);
    onCoinCollected(*this);
}

// Layout after the collectible: value (compact signed), velocity (x and y as
// 16-bit floats). A value no coin has fails the packet.
void CollectibleCoin::netCopy(Packet* packet)
{
    Collectible::netCopy(packet);
    packet->doInt(value);
    packet->doVector2D16(velocity);
    // The check runs only on read and after both fields are read, so a bad value fails the whole
    // packet.
    if (!packet->bWriting && !isKnownValue(value))
        packet->fail("unknown coin value");
}

// tickThrown calls this after a server bounce, sending the new position and velocity to every
// machine.
void CollectibleCoin::sendMotion() { rpc_local_setMotion(position, velocity); }

void CollectibleCoin::rpc_local_construct(int newValue, Vector3 at) { RpcCollectibleCoinConstruct::send(this, newValue, at); }
void CollectibleCoin::rpc_local_setMotion(Vector3 at, Vector3 newVelocity)
{
    RpcCollectibleCoinSetMotion::send(this, at, newVelocity);
}
