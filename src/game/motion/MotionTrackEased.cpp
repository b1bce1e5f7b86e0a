/*
 * Moves a driven object along a PathTrack. local_setTrack stores the track, the from and to
 * offsets and the easing; local_start aims trackParam from fromParam to toParam; each update ticks
 * trackParam and places the object at the track point for its current value. Full progress sets
 * bDone. netCopy carries the track pointer, the offsets, trackParam and bReversed, and the setters
 * and the start go out through the registered remote calls.
 */
#include "game/motion/MotionTrackEased.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameObject.h"
#include "game/PathTrack.h"

const RuntimeClassRecord MotionTrackEased::classRecord =
    registeredClassById<MotionTrackEased, MotionSegment, gameclassid::MOTIONTRACKEASED>("MotionTrackEased");

struct RpcMotionTrackEasedSetTrack : RemoteCall<gameclassid::MOTIONTRACKEASED_SETTRACK, &MotionTrackEased::local_setTrack, RPC::RPC_LOCAL> {};
struct RpcMotionTrackEasedSetReversed : RemoteCall<gameclassid::MOTIONTRACKEASED_SETREVERSED, &MotionTrackEased::local_setReversed, RPC::RPC_LOCAL> {};
struct RpcMotionTrackEasedStart : RemoteCall<gameclassid::MOTIONTRACKEASED_START, &MotionTrackEased::local_start, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = 3.1415927f;
}

MotionTrackEased::MotionTrackEased() = default;

MotionTrackEased::~MotionTrackEased() = default;

const RuntimeClassRecord* MotionTrackEased::getClass() const { return &classRecord; }

PathTrack* MotionTrackEased::getTrack() const
{
    // A track whose path has no first segment counts as no track, so update and render skip it
    // instead of evaluating an empty path.
    auto* track = static_cast<PathTrack*>(pTrack.get());
    return track && track->path.firstSegment() ? track : nullptr;
}

void MotionTrackEased::local_start(Vector3 position, float angle, GameObject* startParent)
{
    // The start pose passed in is not used; from here on the pose follows trackParam, starting at
    // fromParam.
    trackParam.setValue(fromParam);
    trackParam.setTarget(toParam, 0.0f);
}

void MotionTrackEased::update(double time, double dt)
{
    trackParam.tick(time, dt);
    if (PathTrack* track = getTrack()) {
        // evaluate writes the track's heading at that point into localAngle; reversed adds half a
        // turn, so a heading of 0 becomes π.
        localPosition = track->evaluate(trackParam.value, &localAngle);
        if (bReversed)
            localAngle += PI;
    }
    // This check runs even without a track, so a segment whose track has no path still finishes
    // once the easing completes.
    if (trackParam.progress >= 1.0f)
        bDone = true;
}

void MotionTrackEased::render()
{
    PathTrack* track = getTrack();
    if (track && (qel->debugLevel & DEBUG_DRAWINGS))
        drawCurve([track](float f) { return track->evaluate(f); });
}

void MotionTrackEased::netCopy(Packet* packet)
{
    MotionSegment::netCopy(packet);
    auto* track = static_cast<PathTrack*>(pTrack.get());
    packet->doPointer2(track);
    trackParam.serializeWithType(packet);
    packet->doFloat16(fromParam);
    packet->doFloat16(toParam);
    packet->doBool(bReversed);
    // doPointer2 filled the local raw pointer, so on reading it must be stored back into pTrack
    // through set.
    if (!packet->bWriting)
        pTrack.set(track);
}

void MotionTrackEased::local_setTrack(PathTrack* track, float from, float to, int easing, float speed)
{
    // An unknown easing refuses the whole call and leaves the track, offsets, type and speed as
    // they were.
    if (!acceptSetting(InterpolatedValue::isValidType(easing), "MotionTrackEased::local_setTrack", "Unknown easing"))
        return;
    pTrack.set(track);
    fromParam = from;
    toParam = to;
    trackParam.type = easing;
    trackParam.speed = speed;
}

void MotionTrackEased::local_setReversed(bool bValue) { bReversed = bValue; }

void MotionTrackEased::rpc_local_setTrack(PathTrack* track, float from, float to, int easing, float speed)
{
    RpcMotionTrackEasedSetTrack::send(this, track, from, to, easing, speed);
}

void MotionTrackEased::rpc_local_setReversed(bool bValue) { RpcMotionTrackEasedSetReversed::send(this, bValue); }
