/*
 * Serves as the base of the motion segments. It holds a local pose (localPosition, localAngle)
 * that subclasses write in update and maps it to world space through a frame parent, or through
 * the last copied parent matrix and heading once that parent is gone. tick runs update, refreshes
 * that copy, advances the blend-in weight and counts elapsed time toward an optional duration that
 * sets bDone. Each local_ setter is sent to every machine by its rpc_ wrapper, and netCopy
 * replicates pose, links, blend and timing.
 */
#include "game/motion/MotionSegment.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/Utilities.h"
#include "game/GameClassIds.h"
#include "game/GameObject.h"
#include "game/motion/MotionSequencer.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"
#include <algorithm>

const RuntimeClassRecord MotionSegment::classRecord =
    registeredClassById<MotionSegment, QelBase, gameclassid::MOTIONSEGMENT>("MotionSegment");

// Each remote call is bound to the local_ method of the same name and sent by the matching rpc_
// wrapper below.
struct RpcMotionSegmentStart : RemoteCall<gameclassid::MOTIONSEGMENT_START, &MotionSegment::local_start, RPC::RPC_LOCAL> {};
struct RpcMotionSegmentSetSequencer : RemoteCall<gameclassid::MOTIONSEGMENT_SETSEQUENCER, &MotionSegment::local_setSequencer, RPC::RPC_LOCAL> {};
struct RpcMotionSegmentSetParent : RemoteCall<gameclassid::MOTIONSEGMENT_SETPARENT, &MotionSegment::local_setParent, RPC::RPC_LOCAL> {};
struct RpcMotionSegmentSetDuration : RemoteCall<gameclassid::MOTIONSEGMENT_SETDURATION, &MotionSegment::local_setDuration, RPC::RPC_LOCAL> {};
struct RpcMotionSegmentRestart : RemoteCall<gameclassid::MOTIONSEGMENT_RESTART, &MotionSegment::local_restart, RPC::RPC_LOCAL> {};
struct RpcMotionSegmentSetBlendIn : RemoteCall<gameclassid::MOTIONSEGMENT_SETBLENDIN, &MotionSegment::local_setBlendIn, RPC::RPC_LOCAL> {};

namespace {
// drawCurve samples this many points and shades them from CURVE_START_COLOUR at the start of the
// curve to CURVE_END_COLOUR at its end.
constexpr int CURVE_VERTICES = 32;
constexpr int LINE_STRIP = 2;
constexpr uint32_t CURVE_START_COLOUR = 0xFF808080;
constexpr uint32_t CURVE_END_COLOUR = 0xFFFFFFFF;
}

MotionSegment::MotionSegment() = default;

MotionSegment::~MotionSegment() = default;

const RuntimeClassRecord* MotionSegment::getClass() const { return &classRecord; }

// Null when no parent was set or the pointed object is gone.
GameObject* MotionSegment::getFrameParent() const { return static_cast<GameObject*>(parentObject.get()); }

MotionSequencer* MotionSegment::getSequencer() const { return static_cast<MotionSequencer*>(pSequencer.get()); }

GameObject* MotionSegment::getDrivenObject() const
{
    MotionSequencer* sequencer = getSequencer();
    // The driven object is the sequencer's target; without a sequencer there is none.
    return sequencer ? sequencer->getTarget() : nullptr;
}

float MotionSegment::headingOf(GameObject* object)
{
    // An object driven by a sequencer uses the sequencer's heading, not its own.
    MotionSequencer* sequencer = object->getMotionSequencer();
    return sequencer ? sequencer->heading : object->heading;
}

void MotionSegment::copyParentFrame(GameObject* from)
{
    // The copy lets toWorld and getWorldAngle keep mapping through the last known frame after the
    // parent pointer goes null.
    parentMatrix = from->worldMatrix;
    parentAngle = headingOf(from);
    bHasParentFrame = true;
}

void MotionSegment::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    // update writes the local pose first; the frame copied afterwards is the one used if the
    // parent disappears before the next tick.
    update(time, dt);
    if (GameObject* frame = getFrameParent())
        copyParentFrame(frame);
    // blendEasing 0 means no blend. Otherwise the weight rises by blendRate × dt and is capped at
    // 1: with rate 2 it is full after 0.5 s.
    if (blendEasing != 0)
        blendWeight = std::min(1.0f, blendWeight + blendRate * static_cast<float>(dt));
    // A negative duration never finishes by time.
    if (duration >= 0.0) {
        elapsed += dt;
        // bDone is never cleared here; only local_restart resets it.
        if (elapsed >= duration)
            bDone = true;
    }
}

Vector3 MotionSegment::toWorld(const Vector3& local) const
{
    // The live parent comes first, then the copied matrix; with neither, the local position is
    // already the world position.
    if (GameObject* frame = getFrameParent()) {
        Vector3 out;
        frame->local2world(out, local);
        return out;
    }
    return bHasParentFrame ? transformCoord(local, parentMatrix) : local;
}

Vector3 MotionSegment::getWorldPosition() const { return toWorld(localPosition); }

float MotionSegment::getWorldAngle() const
{
    // Same order as toWorld: the live parent's heading, then the copied one, then the local angle
    // alone.
    if (GameObject* frame = getFrameParent())
        return localAngle + headingOf(frame);
    return bHasParentFrame ? localAngle + parentAngle : localAngle;
}

void MotionSegment::netCopy(Packet* packet)
{
    QelBase::netCopy(packet);
    packet->doVector2D16(localPosition);
    packet->doFloat16(localAngle);
    // The pointers go through locals because doPointer2 fills them on read; they are stored into
    // the ObjectPointers below.
    GameObject* frame = getFrameParent();
    packet->doPointer2(frame);
    MotionSequencer* sequencer = getSequencer();
    packet->doPointer2(sequencer);
    packet->doInt(blendEasing);
    packet->doFloat16(blendRate);
    packet->doFloat16(blendWeight);
    packet->doDouble16(duration);
    packet->doDouble16(elapsed);
    // The writer is done; the rest fixes up state on the reader.
    if (packet->bWriting)
        return;
    parentObject.set(frame);
    pSequencer.set(sequencer);
    // A blend easing out of range fails the packet and is reset to 0, which disables blending.
    if (blendEasing < 0 || blendEasing > MAX_BLEND_EASING) {
        packet->fail("motion blend easing out of range");
        blendEasing = 0;
    }
}

// Returns true for a valid setting. An invalid one is logged and ignored on a client, and raises a
// fatal error on the server or with no role.
bool MotionSegment::acceptSetting(bool bValid, const char* function, const char* what)
{
    if (bValid)
        return true;
    NetRole* role = theRole();
    if (role && !role->isServer()) {
        qelLog(function, "%s ignored.", what);
        return false;
    }
    fatalError(function, what);
}

void MotionSegment::local_setSequencer(MotionSequencer* sequencer) { pSequencer.set(sequencer); }

void MotionSegment::local_setParent(GameObject* newParent)
{
    parentObject.set(newParent);
    // The frame is copied at once so world mapping is right before the next tick; a null parent
    // drops the copy, so the local pose becomes world.
    if (newParent)
        copyParentFrame(newParent);
    else
        bHasParentFrame = false;
}

void MotionSegment::local_setDuration(float seconds) { duration = seconds; }

void MotionSegment::local_restart()
{
    elapsed = 0.0;
    bDone = false;
    bStartPending = true;
    // The weight restarts at 0 only when a blend easing is set; otherwise the segment is fully
    // weighted at once.
    blendWeight = blendEasing != 0 ? 0.0f : 1.0f;
}

void MotionSegment::local_setBlendIn(int easing, float rate)
{
    // Easing must lie in [0, MAX_BLEND_EASING], the same range netCopy checks.
    if (!acceptSetting(easing >= 0 && easing <= MAX_BLEND_EASING, "MotionSegment::local_setBlendIn",
                       "Blend easing out of range"))
        return;
    blendEasing = easing;
    blendRate = rate;
    // Each new blend-in starts from zero weight.
    blendWeight = 0.0f;
}

void MotionSegment::rpc_local_start(const Vector3& position, float angle, GameObject* startParent)
{
    RpcMotionSegmentStart::send(this, position, angle, startParent);
}

void MotionSegment::rpc_local_setSequencer(MotionSequencer* sequencer)
{
    RpcMotionSegmentSetSequencer::send(this, sequencer);
}

void MotionSegment::rpc_local_setParent(GameObject* newParent) { RpcMotionSegmentSetParent::send(this, newParent); }
void MotionSegment::rpc_local_setDuration(float seconds) { RpcMotionSegmentSetDuration::send(this, seconds); }
void MotionSegment::rpc_local_restart() { RpcMotionSegmentRestart::send(this); }
void MotionSegment::rpc_local_setBlendIn(int easing, float rate) { RpcMotionSegmentSetBlendIn::send(this, easing, rate); }

void MotionSegment::drawCurve(const std::function<Vector3(float)>& pointAt)
{
    // The world transform is reset because each point is mapped to world space by toWorld before
    // it is stored.
    qel->pQelGraphics->resetWorldTransform();
    VertexBuffer strip(CURVE_VERTICES);
    for (int i = 0; i < CURVE_VERTICES; ++i) {
        // i runs 0..31 over 31 steps, so f covers 0 to 1 with both ends of the curve included.
        float f = static_cast<float>(i) / static_cast<float>(CURVE_VERTICES - 1);
        Vector3 p = toWorld(pointAt(f));
        strip.vertexData[size_t(i)] = {p.x, p.y, p.z, lerpColor(CURVE_START_COLOUR, CURVE_END_COLOUR, f), 0.0f, 0.0f};
    }
    strip.upload();
    strip.draw(nullptr, true, LINE_STRIP, 0, -1);
}
