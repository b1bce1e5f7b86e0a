/*
 * Registers the thrown food and its locally run launch RPC. The index picks a picture from the
 * SHEET frames. The launch sets the index, position, heading and speed. Each tick moves the food
 * straight. Clients only spin the picture, while the server tests hits and then removes food that
 * is off screen and leaving the field. netCopy validates the index on read, and netPostReplicate
 * shows the matching picture.
 */
#include "player/BulletLaunchFood.h"
#include "effects/EffectTools.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "player/TumblingBullet.h"
#include "render/Quad.h"
#include <cmath>
#include <numbers>
#include <string>

const RuntimeClassRecord BulletLaunchFood::classRecord =
    registeredClassById<BulletLaunchFood, Bullet, gameclassid::BULLETLAUNCHFOOD>("BulletLaunchFood");

struct RpcBulletLaunchFoodLaunch
    : RemoteCall<gameclassid::BULLETLAUNCHFOOD_LAUNCH, &BulletLaunchFood::local_launch, RPC::RPC_LOCAL> {};

namespace {
constexpr float FOUR_PI = 4.0f * std::numbers::pi_v<float>;
}

const RuntimeClassRecord* BulletLaunchFood::getClass() const { return &classRecord; }

BulletLaunchFood::BulletLaunchFood()
{
    // The spin is chosen once, at construction. Only clients use it, to turn the picture.
    spin = TumblingBullet::randomSpin(FOUR_PI);
    // Shows picture 0 until a launch or a replication sets another index.
    showFood();
}

BulletLaunchFood::~BulletLaunchFood() = default;

int BulletLaunchFood::foodCount() { return EffectTools::frameCount(SHEET); }

// Index 0 passes even when the sheet has no frames. With 5 frames, indices 1 to 4 pass, and 5 or
// -1 do not.
bool BulletLaunchFood::isFoodIndex(int index) { return index == 0 || (index > 0 && index < foodCount()); }

void BulletLaunchFood::showFood()
{
    // Builds the name as the sheet, a colon, then the index. If no sprite has that name, the
    // current skin stays.
    if (Quad* picture = EffectTools::findSprite(std::string(SHEET) + ":" + std::to_string(foodIndex)))
        setSkin(picture);
}

// A food index that names no picture keeps the first one: the throw itself
// still happens alike on every machine.
void BulletLaunchFood::local_launch(int index, Vector3 at, float newHeading, float newSpeed)
{
    // Thrown food has no owner.
    setOwner(nullptr);
    if (isFoodIndex(index))
        foodIndex = index;
    else
        qelLog("BulletLaunchFood::local_launch", "Food index %d out of range; the first food is thrown.", index);
    // Runs after the index is chosen, so a rejected index shows the picture of the index already
    // stored.
    showFood();
    setPosition(at.x, at.y, at.z);
    updateVisual();
    setHeading(newHeading);
    // The picture is turned to face the heading before the client spin starts adding to it.
    rotation.z = newHeading;
    updateVisual();
    speed = newSpeed;
}

void BulletLaunchFood::netPostReplicate()
{
    Bullet::netPostReplicate();
    // After a replication changes foodIndex, the picture follows it.
    showFood();
}

bool BulletLaunchFood::isLeaving(const Vector3& at, float heading, float left, float top, float right, float bottom)
{
    float c = std::cos(heading);
    float s = std::sin(heading);
    // At heading 0 and past the right edge, cos is 1, so the food is leaving. At heading π past
    // the same edge, cos is -1, so this clause does not remove it.
    return (at.x > right && c >= 0.0f) || (at.x < left && c <= 0.0f) || (at.y > top && s >= 0.0f) ||
           (at.y < bottom && s <= 0.0f);
}

void BulletLaunchFood::tick(double time, double dt)
{
    Bullet::tick(time, dt);
    flyStraight(speed, dt);
    NetRole* role = theRole();
    if (!role || !role->isServer()) {
        // Clients only turn the picture. Hits and removal are left to the server.
        rotation.z += spin * static_cast<float>(dt);
        updateVisual();
        return;
    }
    qelAssert(role->isServer(), "THEROLE->isServer()", "BulletLaunchFood::tick");
    ServerScope server;
    const float point[3] = {position.x, position.y, position.z};
    // A hit is reported through rpc_local_hit, and the removal check below still runs in the same
    // tick.
    if (CollisionVolume* target = findPointHit(targetList(false), point, HIT_RADIUS))
        rpc_local_hit(target);
    GameController* gc = GameController::current();
    // Without a controller, or while still on screen, the food is kept. Food thrown in from off
    // screen is not removed on its way in.
    if (!gc || isOnScreen())
        return;
    FloatRect field = gc->getPlayfieldRect();
    // The playfield's y0 is passed as top and y1 as bottom.
    if (isLeaving(position, heading, field.x0, field.y0, field.x1, field.y1))
        remove();
}

void BulletLaunchFood::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    // Writing sends the current index. Reading fills this local copy first, so a bad value never
    // reaches foodIndex.
    int index = foodIndex;
    packet->doInt(index);
    if (!packet->bWriting) {
        // An out-of-range index fails the packet. A packet already in error also leaves foodIndex
        // unchanged.
        if (!isFoodIndex(index))
            packet->fail("food index out of range");
        else if (!packet->hasError())
            foodIndex = index;
    }
    // Speed is read or written even after a failed index, so the fields stay in the same order.
    packet->doFloat16(speed);
}

void BulletLaunchFood::rpc_local_launch(int index, const Vector3& at, float newHeading, float newSpeed)
{
    RpcBulletLaunchFoodLaunch::send(this, index, at, newHeading, newSpeed);
}
