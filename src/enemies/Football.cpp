/*
 * Implements a ball passed along a queue of kicker enemies. `local_addKicker` appends links, and
 * the first one places the ball on its holder at `holdOffset`. The state machine then cycles:
 * `PASSING`, where `passOn` rotates the queue and sends `local_passTo`; `LANDED` after `passTime`;
 * `PAUSING`; and back to `PASSING` after `pauseBetweenPasses`. Each pass builds a fixed motion
 * parented to the next kicker, with the blend timed to the pass. The server's tick removes the
 * ball once its holder is gone or fewer than two entries remain, first sending a wave-cleared call
 * so clients show smoke and a pop.
 */
#include "enemies/Football.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "effects/EffectTools.h"
#include "game/GameClassIds.h"
#include "render/Quad.h"
#include "game/GameController.h"
#include "game/motion/MotionFixed.h"
#include "game/motion/MotionSequencer.h"
#include "game/ObjectLinkNode.h"
#include "render/SmokeParticleBurst.h"
#include "render/Sound.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord Football::classRecord = registeredClassById<Football, Enemy, gameclassid::FOOTBALL>("Football");
const RuntimeClassRecord* Football::getClass() const { return &classRecord; }

using namespace gameclassid;
// The cast picks the six-argument overload of `local_construct` from among those the name covers.
struct RpcFootballConstruct
    : RemoteCall<FOOTBALL_CONSTRUCT,
                 static_cast<void (Football::*)(double, double, double, float, float, float)>(&Football::local_construct),
                 RPC::RPC_LOCAL> {};
struct RpcFootballAddKicker : RemoteCall<FOOTBALL_ADDKICKER, &Football::local_addKicker, RPC::RPC_LOCAL> {};
struct RpcFootballPassTo : RemoteCall<FOOTBALL_PASSTO, &Football::local_passTo, RPC::RPC_LOCAL> {};
struct RpcFootballOnStateChange : RemoteCall<FOOTBALL_ONSTATECHANGE, &Football::local_onStateChange, RPC::RPC_LOCAL> {};
struct RpcFootballOnWaveCleared : RemoteCall<FOOTBALL_ONWAVECLEARED, &Football::local_onWaveCleared, RPC::RPC_LOCAL> {};

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr int BLEND_EASED = 1;
// The burst speeds below are fractions of `boundsRadius`, so the puffs spread in proportion to the
// ball's size.
constexpr int PUFFS = 5;
constexpr float PUFF_SPEED_MIN = 0.5f;
constexpr float PUFF_SPEED_MAX = 1.5f;
constexpr double PUFF_RATE_MIN = 2.0;
constexpr double PUFF_RATE_MAX = 4.0;
constexpr float PUFF_SIZE_MIN = 0.25f;
constexpr float PUFF_SIZE_MAX = 0.5f;

// A link read from a peer may name an object of any class.
Enemy* linkedEnemy(BasicLink* node) { return node ? dynamic_cast<Enemy*>(static_cast<ObjectLinkNode*>(node)->get()) : nullptr; }

}

Football::Football()
{
    if (Skin* ball = EffectTools::findSprite("football:0"))
        setSkin(ball);
}

Football::~Football() = default;

void Football::local_construct(double newFirstPassDelay, double newPauseBetweenPasses, double newPassTime, float x,
                               float y, float z)
{
    // `holdOffset` is the ball's place relative to whichever kicker holds it. It is used both for
    // the first placement and for every pass.
    Enemy::local_construct();
    firstPassDelay = newFirstPassDelay;
    pauseBetweenPasses = newPauseBetweenPasses;
    passTime = newPassTime;
    holdOffset = {x, y, z};
    addVolume(0.0f, 0.0f, VOLUME_RADIUS);
}

void Football::local_addKicker(Enemy* kicker)
{
    // A kicker named by a peer that is no enemy, or the ball itself, is left out.
    if (!kicker || kicker == this)
        return;
    // The first kicker added triggers the placement straight away. Later kickers only join the
    // back of the queue.
    kickers.addChild(new ObjectLinkNode(kicker));
    if (kickers.countChildren() == 1)
        rpc_local_gotoState(STATE_PLACED, 0.0);
}

// The front of the queue is the holder. The result is null when the queue is empty or that link no
// longer names an enemy.
Enemy* Football::getHolder() const { return linkedEnemy(kickers.firstChild); }

int Football::countLiveKickers() const
{
    int live = 0;
    // Counts only the links that still resolve to an enemy. Dead entries stay in the queue until
    // `passOn` discards them.
    for (BasicLink* node = kickers.firstChild; node; node = node->nextSibling)
        live += linkedEnemy(node) != nullptr;
    return live;
}

// The ball plays on while its holder lives and the queue holds two entries or
// more; dead kickers other than the holder leave the queue only at a pass.
bool Football::isGameOver() const { return !getHolder() || kickers.countChildren() <= 1; }

float Football::passSpin(const Vector3& from, const Vector3& to)
{
    // Depends only on direction. A pass straight right gives `-SPIN_SPEED`, a pass straight left
    // gives `+SPIN_SPEED`, and a pass straight up or down gives no spin.
    return -SPIN_SPEED * std::cos(std::atan2(to.y - from.y, to.x - from.x));
}

void Football::local_onStateChange()
{
    switch (state) {
    case STATE_PLACED:
        // The ball is set on its holder with heading 0. The first pass follows after
        // `firstPassDelay`.
        if (!canMove("Football::local_onStateChange"))
            return;
        motionSequencer->rpc_local_placeAt(holdOffset, 0.0f, getHolder());
        gotoState(STATE_PASSING, firstPassDelay);
        break;
    case STATE_PASSING:
        passOn();
        break;
    case STATE_LANDED:
        // The ball stops turning when it lands, and it moves into the pause with no delay.
        spin = 0.0f;
        gotoState(STATE_PAUSING, 0.0);
        break;
    case STATE_PAUSING:
        gotoState(STATE_PASSING, pauseBetweenPasses);
        break;
    // `STATE_NEW` and any other state wait here until a kicker is added.
    default:
        break;
    }
}

void Football::passOn()
{
    // Dead kickers are dropped before the rotation, so the pass can only go to a live one.
    ObjectLinkNode::discardDeadLinks(kickers);
    // Every kicker may have gone since the last pass: there is no one to pass
    // to, and the server's tick takes the ball away.
    BasicLink* holder = kickers.firstChild;
    if (!holder)
        return;
    // The front entry moves to the back. A queue of A, B, C becomes B, C, A, and the ball goes to
    // B.
    kickers.removeChild(holder);
    kickers.addChild(holder);
    Enemy* next = getHolder();
    if (!next)
        return;
    rpc_local_passTo(next);
    // The landing is timed to match the motion's duration, `passTime`.
    gotoState(STATE_LANDED, passTime);
}

void Football::local_passTo(Enemy* kicker)
{
    if (!kicker || !canMove("Football::local_passTo"))
        return;
    // The current motion is cleared, and the ball is pinned where it stands with its current
    // heading. The pass therefore starts from its present position, not from the old holder's
    // offset.
    motionSequencer->rpc_local_clear();
    motionSequencer->rpc_local_placeAt(position, motionSequencer->getHeading(), nullptr);
    auto* place = new MotionFixed;
    theRole()->registerObject(place, 0);
    place->rpc_local_setPosition(holdOffset, 0.0f);
    // Follows the same order as any replicated object: registered, set, post-replicated, loaded,
    // then parented to the receiving kicker.
    place->rpc_netPostReplicate();
    place->rpc_local_onLoaded();
    place->rpc_local_setParent(kicker);
    // The blend rate is the inverse of the pass time, so a 0.5-second pass blends at rate 2. A
    // pass time of zero skips the blend.
    if (passTime > 0.0)
        place->rpc_local_setBlendIn(BLEND_EASED, static_cast<float>(1.0 / passTime));
    place->rpc_local_setDuration(static_cast<float>(passTime));
    motionSequencer->rpc_local_append(place);
    // Only clients set the spin and play the kick, so on the server the ball's `spin` stays 0.
    if (!isClientRole())
        return;
    spin = passSpin(position, kicker->position);
    EnemyLooks::playSound("footballKick", position, 0.0f, 0.25f);
}

void Football::followMotion()
{
    // Only position follows the motion. Rotation is driven by `spin` in `tick`.
    position = motionSequencer->position;
}

void Football::tick(double time, double dt)
{
    // A spin of 3 over a 0.02-second frame turns the ball 0.06 radians.
    rotation.z += spin * static_cast<float>(dt);
    Enemy::tick(time, dt);
    updateVisual();
    ServerScope server;
    // The wave-cleared call goes out before removal, so clients can still show the burst at the
    // ball's position. `bRemoved` prevents repeats.
    if (server.isActive() && !bRemoved && isGameOver()) {
        rpc_local_onWaveCleared();
        remove();
    }
}

void Football::local_onWaveCleared()
{
    ClientScope client;
    GameController* gc = GameController::current();
    if (!client.isActive() || !gc)
        return;
    // The burst needs both the front effect layer and the smoke sheet. For a bounds radius of 40,
    // puffs leave at 20 to 60 in all directions. The pop plays either way.
    if (gc->frontEffectLayer && EffectTools::sheet("smoke"))
        gc->frontEffectLayer->addChild(new SmokeParticleBurst(PUFFS, position.x, position.y, position.z,
                                                              PUFF_SPEED_MIN * boundsRadius, PUFF_SPEED_MAX * boundsRadius,
                                                              0.0f, TWO_PI, PUFF_RATE_MIN, PUFF_RATE_MAX, PUFF_SIZE_MIN,
                                                              PUFF_SIZE_MAX, 0xFFFFFFFF));
    clientPlaySound(Sound::find("pop"));
}

// Layout after the Enemy state: the state machine (state compact signed,
// timeInState 16-bit float), the kicker queue (a bit, then object ids ended
// by 0), firstPassDelay, pauseBetweenPasses and passTime (16-bit doubles),
// holdOffset (x and y, 16-bit floats).
void Football::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    serializeState(packet);
    // When reading, the old links are deleted first, so the copied queue replaces the current one
    // instead of being appended to it.
    if (!packet->bWriting)
        kickers.deleteChildren();
    kickers.netCopy(packet);
    packet->doDouble16(firstPassDelay);
    packet->doDouble16(pauseBetweenPasses);
    packet->doDouble16(passTime);
    packet->doVector2D16(holdOffset);
    // The state is checked only after the whole packet has been read without error. The copied
    // value is already stored when a bad state fails the packet.
    if (!packet->bWriting && !packet->hasError() && (state < STATE_NEW || state > STATE_PAUSING))
        packet->fail("unknown football state");
}

void Football::rpc_local_construct(double newFirstPassDelay, double newPauseBetweenPasses, double newPassTime, float x,
                                   float y, float z)
{
    // Each of these only forwards its arguments through its registered remote call to the matching
    // `local_` method.
    RpcFootballConstruct::send(this, newFirstPassDelay, newPauseBetweenPasses, newPassTime, x, y, z);
}
void Football::rpc_local_addKicker(Enemy* kicker) { RpcFootballAddKicker::send(this, kicker); }
void Football::rpc_local_passTo(Enemy* kicker) { RpcFootballPassTo::send(this, kicker); }
