/*
 * Plays the queued motion segments of a driven object. Each frame the server first settles
 * transitions in server_advance and sends them as rpc_local_ calls. Then every machine ticks the
 * current segment for a base pose, ticks the next segment, blends toward it by its blendWeight and
 * easing, and derives heading from the travel angle. The current segment is held outside the child
 * list through paired keepCurrent and releaseCurrent calls. local_setCurrent uses repeatMode to
 * decide whether a replaced segment is queued again or destroyed. netCopy replicates target,
 * current, next and both modes, and on read takes over the received current segment.
 */
#include "game/motion/MotionSequencer.h"
#include "engine/TreeLimits.h"
#include "engine/ErrorManager.h"
#include "engine/LocalScope.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameObject.h"
#include "game/motion/MotionFixed.h"
#include "game/motion/MotionSegment.h"
#include <cmath>

const RuntimeClassRecord MotionSequencer::classRecord =
    registeredClassById<MotionSequencer, QelBase, gameclassid::MOTIONSEQUENCER>("MotionSequencer");

// Each record ties a network call id to the local_ method it runs; the rpc_ senders at the end
// pass their arguments through these records.
struct RpcMotionSequencerSetTarget : RemoteCall<gameclassid::MOTIONSEQUENCER_SETTARGET, &MotionSequencer::local_setTarget, RPC::RPC_LOCAL> {};
struct RpcMotionSequencerClear : RemoteCall<gameclassid::MOTIONSEQUENCER_CLEAR, &MotionSequencer::local_clear, RPC::RPC_LOCAL> {};
struct RpcMotionSequencerPlaceAt : RemoteCall<gameclassid::MOTIONSEQUENCER_PLACEAT, &MotionSequencer::local_placeAt, RPC::RPC_LOCAL> {};
struct RpcMotionSequencerSetRepeat : RemoteCall<gameclassid::MOTIONSEQUENCER_SETREPEAT, &MotionSequencer::local_setRepeat, RPC::RPC_LOCAL> {};
struct RpcMotionSequencerSetHeadingMode : RemoteCall<gameclassid::MOTIONSEQUENCER_SETHEADINGMODE, &MotionSequencer::local_setHeadingMode, RPC::RPC_LOCAL> {};
struct RpcMotionSequencerAppend : RemoteCall<gameclassid::MOTIONSEQUENCER_APPEND, &MotionSequencer::local_append, RPC::RPC_LOCAL> {};
struct RpcMotionSequencerSetCurrent : RemoteCall<gameclassid::MOTIONSEQUENCER_SETCURRENT, &MotionSequencer::local_setCurrent, RPC::RPC_LOCAL> {};
struct RpcMotionSequencerSetNext : RemoteCall<gameclassid::MOTIONSEQUENCER_SETNEXT, &MotionSequencer::local_setNext, RPC::RPC_LOCAL> {};

namespace {
constexpr float HALF_PI = 1.5707964f;
// How far modes 1-4 bank the object when it travels sideways.
constexpr float BANK_ANGLE[] = {0.5f, 0.25f, 0.125f, 0.0625f};
}

MotionSequencer::MotionSequencer() = default;

MotionSequencer::~MotionSequencer()
{
    // Releasing before destroying lets go of the treelimits keep first, so the segment is no
    // longer held when it is destroyed.
    if (MotionSegment* current = releaseCurrent())
        current->destroy();
}

const RuntimeClassRecord* MotionSequencer::getClass() const { return &classRecord; }

GameObject* MotionSequencer::getTarget() const { return static_cast<GameObject*>(pTarget.get()); }
MotionSegment* MotionSequencer::getNext() const { return static_cast<MotionSegment*>(pNext.get()); }
MotionSegment* MotionSequencer::firstQueued() const { return static_cast<MotionSegment*>(firstChild); }

float MotionSequencer::getHeading() const
{
    return headingMode == HEADING_TRAVEL_SPRITE_UP ? heading - HALF_PI : heading;
}

void MotionSequencer::tick(double time, double dt)
{
    NetRole* role = theRole();
    // Transitions are settled before any segment ticks, so a segment promoted or started this
    // frame already moves this frame.
    if (role && role->isServer())
        server_advance();
    if (MotionSegment* current = pCurrent) {
        current->tick(time, dt);
        // The current segment gives the base pose; with no current segment, position and
        // motionAngle keep their last values.
        position = current->getWorldPosition();
        motionAngle = current->getWorldAngle();
    }
    if (MotionSegment* next = getNext()) {
        next->tick(time, dt);
        blendNext(next);
        // The flag is cleared after the first blend, so only that blend after a change of current
        // segment passes true to angleBlend.setRange.
        bCurrentChanged = false;
    }
    updateHeading();
}

// The server's decisions: a finished next segment is promoted, the first
// queued one becomes the next and starts from where the current one stands.
// Made inside the server scope, they reach the clients even while the server
// executes a call of its own.
void MotionSequencer::server_advance()
{
    ServerScope server;
    if (MotionSegment* next = getNext(); next && next->bDone) {
        rpc_local_removeChild(next);
        rpc_local_setCurrent(next);
        // With nothing left queued, a repeating sequencer does not keep the promoted segment.
        // Under REPEAT_LOOP, local_setCurrent(nullptr) queues it again. Under larger modes it is
        // destroyed and the count drops.
        if (!firstQueued() && repeatMode != REPEAT_NONE)
            rpc_local_setCurrent(nullptr);
    }
    // The next segment always follows the head of the child list, so a queue change since the last
    // frame is sent here.
    if (getNext() != firstQueued())
        rpc_local_setNext(firstQueued());
    MotionSegment* next = getNext();
    // bStartPending is cleared only after the start is sent, so each pending segment is started
    // once.
    if (!next || !next->bStartPending)
        return;
    // The next segment starts from the current one's local pose in the same parent frame. Without
    // a current segment, it starts from the sequencer's last world pose with no parent.
    if (MotionSegment* current = pCurrent)
        next->rpc_local_start(current->localPosition, current->localAngle, current->getFrameParent());
    else
        next->rpc_local_start(position, motionAngle, nullptr);
    next->bStartPending = false;
}

void MotionSequencer::blendNext(MotionSegment* next)
{
    Vector3 to = next->getWorldPosition();
    float toAngle = next->getWorldAngle();
    // With easing 0 or no current pose to blend from, the next segment's pose is taken as it is.
    if (next->blendEasing == 0 || !pCurrent) {
        position = to;
        motionAngle = toAngle;
        return;
    }
    // position still holds the current segment's pose from this tick, so the blend runs from it
    // toward the next pose by the next segment's weight.
    position.interpolate(position, to, next->blendWeight, next->blendEasing);
    angleBlend.setRange(motionAngle, toAngle, bCurrentChanged);
    motionAngle = angleBlend.getAt(next->blendWeight);
}

void MotionSequencer::updateHeading()
{
    if (headingMode == HEADING_UPRIGHT)
        heading = 0.0f;
    else if (headingMode >= HEADING_BANK_HALF && headingMode <= HEADING_BANK_SIXTEENTH)
        heading = -BANK_ANGLE[headingMode - HEADING_BANK_HALF] * std::cos(motionAngle);
    else if (headingMode == HEADING_TRAVEL_SPRITE_UP || headingMode == HEADING_TRAVEL)
        heading = motionAngle;
}

void MotionSequencer::render()
{
    if (MotionSegment* next = getNext())
        next->render();
}

void MotionSequencer::netCopy(Packet* packet)
{
    QelBase::netCopy(packet);
    GameObject* target = getTarget();
    // Fields must be read in the same order they are written. On read, the locals receive the
    // incoming references before anything is applied.
    packet->doPointer2(target);
    packet->doFloat16(angleBlend.startAngle);
    packet->doFloat16(angleBlend.endAngle);
    MotionSegment* current = pCurrent;
    MotionSegment* next = getNext();
    packet->doPointer2(current);
    packet->doPointer2(next);
    packet->doInt(repeatMode);
    packet->doInt(headingMode);
    if (packet->bWriting)
        return;
    // The sequencer ends its current segment: only one of its own or one that
    // nothing owns.
    bool bOwn = current == pCurrent || (current && current->parent == this);
    // A rejected current segment fails the packet before target, next or current change.
    if (current && !bOwn && !treelimits::canKeep(this, current)) {
        packet->fail("motion segment owned elsewhere");
        return;
    }
    pTarget.set(target);
    pNext.set(next);
    // A segment the copy replaces stays registered; the role lets go of it.
    if (current != pCurrent) {
        releaseCurrent();
        if (current)
            keepCurrent(current);
    }
    // headingMode is not range-checked here; modes outside 0 to 6 simply leave heading untouched
    // in updateHeading.
    if (repeatMode < 0) {
        packet->fail("motion repeat mode out of range");
        repeatMode = REPEAT_NONE;
    }
}

void MotionSequencer::local_setTarget(GameObject* target) { pTarget.set(target); }

void MotionSequencer::local_clear()
{
    // The queued children go first, and pNext is cleared so it does not refer to a deleted
    // segment. holdCurrent then destroys the current segment regardless of repeatMode.
    rpc_local_deleteChildren();
    pNext.set(nullptr);
    holdCurrent(nullptr);
}

void MotionSequencer::local_placeAt(Vector3 at, float angle, GameObject* parentObject)
{
    // The parent may be among what the clear ends: then the pose has none.
    ObjectPointer parentLink;
    parentLink.set(parentObject);
    rpc_local_clear();
    parentObject = static_cast<GameObject*>(parentLink.get());
    // The fixed segment is given its pose, replication and parent before it becomes current. It is
    // neither queued nor given a sequencer.
    auto* fixed = new MotionFixed;
    if (NetRole* role = theRole())
        role->registerObject(fixed, 0);
    fixed->rpc_local_setPosition(at, angle);
    fixed->rpc_netPostReplicate();
    fixed->rpc_local_onLoaded();
    fixed->rpc_local_setParent(parentObject);
    rpc_local_setCurrent(fixed);
}

// Counting down from a negative mode would never reach the loop.
void MotionSequencer::local_setRepeat(int mode)
{
    if (MotionSegment::acceptSetting(mode >= 0, "MotionSequencer::local_setRepeat", "Negative repeat mode"))
        repeatMode = mode;
}

void MotionSequencer::local_setHeadingMode(int mode) { headingMode = mode; }

void MotionSequencer::local_append(MotionSegment* segment)
{
    // A null segment is ignored.
    if (!segment)
        return;
    rpc_local_addChild(segment);
    segment->rpc_local_setSequencer(this);
    // Restarting on append lets a looped segment that finished play again from its beginning.
    segment->rpc_local_restart();
}

void MotionSequencer::local_setCurrent(MotionSegment* segment)
{
    // Setting the same segment again changes nothing and uses up no repeat count. A null segment
    // always releases the current one.
    if (segment && segment == pCurrent)
        return;
    if (MotionSegment* old = releaseCurrent()) {
        if (repeatMode == REPEAT_LOOP) {
            rpc_local_append(old);
        } else {
            old->destroy();
            // Example: with mode 3, the first replaced segment is destroyed (3 to 2) and so is the
            // second (2 to 1). From then on every replaced segment is queued again.
            if (repeatMode != REPEAT_NONE)
                --repeatMode;
        }
    }
    // This is set even when the sequencer is left with no current segment.
    bCurrentChanged = true;
    if (segment)
        keepCurrent(segment);
}

// A segment that stops being the current one is destroyed on every machine.
void MotionSequencer::holdCurrent(MotionSegment* segment)
{
    // Unlike local_setCurrent, this ignores repeatMode and leaves bCurrentChanged untouched.
    if (segment == pCurrent)
        return;
    if (MotionSegment* held = releaseCurrent())
        held->destroy();
    if (segment)
        keepCurrent(segment);
}

bool MotionSequencer::keepCurrent(MotionSegment* segment)
{
    // Leaving the child list first keeps a segment from being both queued and current.
    if (segment->parent == this)
        removeChild(segment);
    if (!treelimits::canKeep(this, segment))
        return false;
    treelimits::keep(this, segment);
    pCurrent = segment;
    return true;
}

MotionSegment* MotionSequencer::releaseCurrent()
{
    MotionSegment* held = pCurrent;
    if (held) {
        // The pointer is cleared before treelimits::letGo.
        pCurrent = nullptr;
        treelimits::letGo(held);
    }
    return held;
}

void MotionSequencer::local_setNext(MotionSegment* segment) { pNext.set(segment); }

void MotionSequencer::rpc_local_setTarget(GameObject* target) { RpcMotionSequencerSetTarget::send(this, target); }
void MotionSequencer::rpc_local_clear() { RpcMotionSequencerClear::send(this); }

void MotionSequencer::rpc_local_placeAt(const Vector3& at, float angle, GameObject* parentObject)
{
    RpcMotionSequencerPlaceAt::send(this, at, angle, parentObject);
}

void MotionSequencer::rpc_local_setRepeat(int mode) { RpcMotionSequencerSetRepeat::send(this, mode); }
void MotionSequencer::rpc_local_setHeadingMode(int mode) { RpcMotionSequencerSetHeadingMode::send(this, mode); }
void MotionSequencer::rpc_local_append(MotionSegment* segment) { RpcMotionSequencerAppend::send(this, segment); }
void MotionSequencer::rpc_local_setCurrent(MotionSegment* segment) { RpcMotionSequencerSetCurrent::send(this, segment); }
void MotionSequencer::rpc_local_setNext(MotionSegment* segment) { RpcMotionSequencerSetNext::send(this, segment); }
