/*
 * Runs one arm of the iron chef: a bendable strip drawn from a shoulder point, the arm object at
 * the strip's tip, and a hand sprite that carries a food item. The boss drives it through remote
 * calls for construct, swing, held food and target. Each tick eases the bend toward its target,
 * and followMotion lays the strip, moves the arm to the tip and carries the hand along. On the
 * server tryThrow releases the food once the target ship enters the throwing cone; netCopy and
 * netPostReplicate rebuild the same picture on other machines.
 */
#include "bosses/IronChefArm.h"
#include "effects/EffectTools.h"
#include "enemies/EnemyLooks.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIdsLastPlanets.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/PlayerInfo.h"
#include "player/BulletLaunchFood.h"
#include "player/PlayerObject.h"
#include "render/BendQuad.h"
#include "render/Quad.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord IronChefArm::classRecord =
    registeredClassById<IronChefArm, Enemy, gameclassid::IRONCHEFARM>("IronChefArm");
const RuntimeClassRecord* IronChefArm::getClass() const { return &classRecord; }

using namespace gameclassid;
// The cast selects the five-argument local_construct. Without it the name would be ambiguous,
// because the class also brings in Enemy::local_construct.
struct RpcIronChefArmConstruct
    : RemoteCall<IRONCHEFARM_CONSTRUCT,
                 static_cast<void (IronChefArm::*)(float, float, float, float, GameObject*)>(
                     &IronChefArm::local_construct),
                 RPC::RPC_LOCAL> {};
struct RpcIronChefArmSwingTo : RemoteCall<IRONCHEFARM_SWINGTO, &IronChefArm::local_swingTo, RPC::RPC_LOCAL> {};
struct RpcIronChefArmSetHeldFood
    : RemoteCall<IRONCHEFARM_SETHELDFOOD, &IronChefArm::local_setHeldFood, RPC::RPC_LOCAL> {};
struct RpcIronChefArmSetTarget : RemoteCall<IRONCHEFARM_SETTARGET, &IronChefArm::local_setTarget, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The bend eases in and out at one swing a second unless told otherwise.
constexpr int BEND_EASING = 5;
constexpr float BEND_RATE = 1.0f;
// The hand holds its food 30 out along the arm's tip.
constexpr float HAND_OUT = 30.0f;
// The arm's one volume, just beyond its tip.
constexpr float VOLUME_OUT = 10.0f;
constexpr float VOLUME_RADIUS = 25.0f;
// The strip's segments by detail, and its hot spot: the left middle, the shoulder.
constexpr int SEGMENTS_HIGH = 16;
constexpr int SEGMENTS_LOW = 8;
constexpr int ALIGN_SHOULDER = 4;
// The debug view's throwing cone.
constexpr int DEBUG_DRAWINGS = 0x100;
constexpr float CONE_REACH = 1024.0f;
constexpr uint32_t CONE_APEX_COLOUR = 0x2000FFFF;
constexpr uint32_t CONE_FAR_COLOUR = 0x40FFFFFF;
constexpr int TRIANGLES = 3;

}

IronChefArm::IronChefArm() : bend(BEND_EASING, BEND_RATE, true, false)
{
    if (Skin* own = EnemyLooks::frame(SHEET, OWN_SKIN))
        setSkin(own);
    // This offset is on the hand's own local x; followMotion later places the hand through the
    // arm's world matrix.
    hand.setPosition(HAND_OUT, 0.0f, 0.0f);
}

IronChefArm::~IronChefArm() = default;

int IronChefArm::foodKinds() { return EffectTools::frameCount(FOOD_SHEET); }

// With 4 kinds, -1 and 0 to 3 pass while 4 and -2 fail; with 0 kinds only the empty hand passes.
bool IronChefArm::isHeldFood(int index, int kinds) { return index == NO_FOOD || (index >= 0 && index < kinds); }

// Right arm with base 0 and bend PI/4 gives -PI/4; the left arm with the same values gives 3PI/4,
// a half turn away.
float IronChefArm::throwAngle(float base, float bent, bool bLeft)
{
    float s = bLeft ? -1.0f : 1.0f;
    return base + bent - s * PI / 2.0f;
}

void IronChefArm::local_construct(float x, float y, float z, float newBaseAngle, GameObject* parent)
{
    Enemy::local_construct();
    // x = 0 counts as a right arm.
    bMirrored = x < 0.0f;
    baseAngle = newBaseAngle;
    motionSequencer->rpc_local_placeAt(Vector3{x, y, z}, 0.0f, parent);
    addVolume(VOLUME_OUT, 0.0f, VOLUME_RADIUS);
}

void IronChefArm::local_swingTo(float angle, float, float rate)
{
    // Only non-finite values are refused; the rate becomes the bend's speed before the new target
    // is set.
    if (!std::isfinite(angle) || !std::isfinite(rate)) {
        qelLog("IronChefArm::local_swingTo", "Swing to %f at %f refused.", angle, rate);
        return;
    }
    bend.speed = rate;
    bend.setTarget(angle, 0.0f);
}

void IronChefArm::local_setHeldFood(int index)
{
    if (!isHeldFood(index, foodKinds())) {
        qelLog("IronChefArm::local_setHeldFood", "Food index %d out of range refused.", index);
        return;
    }
    heldFood = index;
    updateHeldFoodSprite();
}

void IronChefArm::local_setTarget(PlayerInfo* player) { target.set(player); }

void IronChefArm::updateHeldFoodSprite()
{
    // A negative index clears the hand's skin. Comparing the pointers first skips the visual
    // rebuild when the food has not changed.
    Skin* food = heldFood >= 0 ? EnemyLooks::frame(FOOD_SHEET, heldFood) : nullptr;
    if (hand.pSkin == food)
        return;
    hand.setSkin(food);
    hand.updateVisual();
}

BendQuad* IronChefArm::strip() const { return dynamic_cast<BendQuad*>(armQuad.pSkin); }

void IronChefArm::netPostReplicate()
{
    Enemy::netPostReplicate();
    auto* image = dynamic_cast<Quad*>(EnemyLooks::frame(SHEET, bMirrored ? MIRRORED_STRIP : STRIP));
    // The strip is made only once, when the sheet has the image and armQuad holds no BendQuad yet,
    // and the arm then owns it. The mirrored flag that netCopy read picks which image is copied.
    if (image && !strip()) {
        auto* quad = new BendQuad;
        quad->copyImage(image);
        quad->segments = EffectTools::isHighDetail() ? SEGMENTS_HIGH : SEGMENTS_LOW;
        quad->rebuildStrip();
        quad->buildGeometry();
        quad->setAlignment(ALIGN_SHOULDER);
        armQuad.setSkin(quad);
        armQuad.bOwnsSkin = true;
    }
    updateHeldFoodSprite();
}

void IronChefArm::tick(double time, double dt)
{
    // bend.value is advanced before Enemy::tick; followMotion and tryThrow both read it.
    bend.tick(time, dt);
    Enemy::tick(time, dt);
    tryThrow();
}

void IronChefArm::followMotion()
{
    // Without a strip the bend is not shown and the arm sits at the shoulder point itself.
    if (BendQuad* quad = strip())
        quad->setBend(bend.value);
    const Vector3& shoulder = motionSequencer->position;
    armQuad.position = shoulder;
    armQuad.rotation = {0.0f, 0.0f, baseAngle};
    armQuad.updateVisual();
    BendQuad* quad = strip();
    Vector3 tip = shoulder;
    // The tip is the strip's local point half its width along x, taken through the strip's world
    // transform.
    if (quad)
        armQuad.local2world(tip, Vector3{quad->width / 2.0f, 0.0f, 0.0f});
    position = tip;
    rotation = {0.0f, 0.0f, baseAngle + bend.value};
    updateVisual();
    // The hand is placed through the arm's world matrix, so it keeps its 30-unit offset along the
    // arm.
    hand.setPostMatrix(&worldMatrix);
    hand.updateVisual();
}

void IronChefArm::tryThrow()
{
    ServerScope server;
    // Only the server throws, and only while the arm is not removed and its hand holds food.
    if (!server.isActive() || bRemoved || heldFood < 0)
        return;
    auto* player = static_cast<PlayerInfo*>(target.get());
    auto* ship = player ? dynamic_cast<PlayerObject*>(player->ship.get()) : nullptr;
    CollisionVolume* volume = ship ? ship->getPrimaryVolume() : nullptr;
    if (!volume)
        return;
    Vector3 apex;
    hand.local2world(apex, Vector3{});
    float s = bMirrored ? -1.0f : 1.0f;
    float along = throwAngle(baseAngle, bend.value, bMirrored);
    const float at[3] = {apex.x, apex.y, apex.z};
    // As drawCone shows, the cone runs from the throw direction to one spread further on the arm's
    // side. For a right arm throwing at 0 with the default spread, the edges are at 0 and about
    // 0.196 radians.
    if (!volume->isInsideCone(at, along + s * coneSpread / 2.0f, coneSpread, true))
        return;
    // The food leaves along that cone edge at 512, then the hand is emptied through the remote
    // call.
    launchEnemyShot<BulletLaunchFood>(static_cast<int>(heldFood), apex, along, THROW_SPEED);
    rpc_local_setHeldFood(NO_FOOD);
}

void IronChefArm::render()
{
    armQuad.render();
    Enemy::render();
    hand.render();
    // The cone is drawn only when the DEBUG_DRAWINGS bit is set in the debug level.
    if (qel && (qel->debugLevel & DEBUG_DRAWINGS))
        drawCone();
}

void IronChefArm::drawCone()
{
    Vector3 apex;
    hand.local2world(apex, Vector3{});
    float s = bMirrored ? -1.0f : 1.0f;
    float centre = throwAngle(baseAngle, bend.value, bMirrored) + s * coneSpread / 2.0f;
    // A single triangle made of the hand's world origin and two points 1024 away at the cone's
    // edges. The world transform is reset because these vertices are already in world space.
    VertexBuffer cone(3);
    cone.vertexData[0] = {apex.x, apex.y, apex.z, CONE_APEX_COLOUR, 0.0f, 0.0f};
    for (int i = 0; i < 2; ++i) {
        float a = centre + (i == 0 ? -0.5f : 0.5f) * coneSpread;
        cone.vertexData[size_t(1 + i)] = {apex.x + CONE_REACH * std::cos(a), apex.y + CONE_REACH * std::sin(a), apex.z,
                                          CONE_FAR_COLOUR, 0.0f, 0.0f};
    }
    cone.upload();
    qel->pQelGraphics->resetWorldTransform();
    cone.draw(nullptr, true, TRIANGLES, 0, -1);
}

void IronChefArm::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    auto* player = static_cast<PlayerInfo*>(target.get());
    packet->doPointer2(player);
    packet->doFloat16(baseAngle);
    bend.serialize(packet);
    int food = heldFood;
    packet->doInt(food);
    packet->doBool(bMirrored);
    // The target is taken only on a read with no error. A non-finite base angle or bend field is
    // replaced by 0, and an out-of-range food index keeps the old one.
    if (packet->bWriting || packet->hasError())
        return;
    target.set(player);
    if (!std::isfinite(baseAngle))
        baseAngle = 0.0f;
    for (float* value : {&bend.speed, &bend.start, &bend.target, &bend.progress})
        if (!std::isfinite(*value))
            *value = 0.0f;
    if (isHeldFood(food, foodKinds()))
        heldFood = food;
    else
        qelLog("IronChefArm::netCopy", "Food index %d out of range refused.", food);
}

void IronChefArm::rpc_local_construct(float x, float y, float z, float newBaseAngle, GameObject* parent)
{
    RpcIronChefArmConstruct::send(this, x, y, z, newBaseAngle, parent);
}
void IronChefArm::rpc_local_swingTo(float angle, float unused, float rate)
{
    RpcIronChefArmSwingTo::send(this, angle, unused, rate);
}
void IronChefArm::rpc_local_setHeldFood(int index) { RpcIronChefArmSetHeldFood::send(this, index); }
void IronChefArm::rpc_local_setTarget(PlayerInfo* player) { RpcIronChefArmSetTarget::send(this, player); }
