/*
 * Places the driven object on a PathTrack at a fixed offset and reads position and heading from
 * the track on each update. The track is held through an ObjectPointer set by a remote call and
 * replicated by netCopy. getTrack hides tracks whose path has no segments, so update and render do
 * nothing until a usable path exists.
 */
#include "game/motion/MotionFollowTrack.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameObject.h"
#include "game/PathTrack.h"

const RuntimeClassRecord MotionFollowTrack::classRecord =
    registeredClassById<MotionFollowTrack, MotionSegment, gameclassid::MOTIONFOLLOWTRACK>("MotionFollowTrack");

struct RpcMotionFollowTrackSetTrack : RemoteCall<gameclassid::MOTIONFOLLOWTRACK_SETTRACK, &MotionFollowTrack::local_setTrack, RPC::RPC_LOCAL> {};

MotionFollowTrack::MotionFollowTrack() = default;

MotionFollowTrack::~MotionFollowTrack() = default;

const RuntimeClassRecord* MotionFollowTrack::getClass() const { return &classRecord; }

PathTrack* MotionFollowTrack::getTrack() const
{
    // The cast relies on pTrack only being set from PathTrack pointers, as local_setTrack and
    // netCopy do.
    auto* track = static_cast<PathTrack*>(pTrack.get());
    return track && track->path.firstSegment() ? track : nullptr;
}

void MotionFollowTrack::update(double time, double dt)
{
    // Without a usable track, localPosition and localAngle keep their last values.
    if (PathTrack* track = getTrack())
        localPosition = track->evaluate(offset, &localAngle);
}

void MotionFollowTrack::render()
{
    PathTrack* track = getTrack();
    // Drawn only while the engine's DEBUG_DRAWINGS bit is set.
    if (track && (qel->debugLevel & DEBUG_DRAWINGS))
        drawCurve([track](float f) { return track->evaluate(f); });
}

void MotionFollowTrack::netCopy(Packet* packet)
{
    MotionSegment::netCopy(packet);
    // The raw pointer is used here, not getTrack, so a track whose path is still empty is
    // replicated as well.
    auto* track = static_cast<PathTrack*>(pTrack.get());
    packet->doPointer2(track);
    packet->doFloat16(offset);
    // On read, doPointer2 has filled the local, which is then stored back into the ObjectPointer.
    if (!packet->bWriting)
        pTrack.set(track);
}

void MotionFollowTrack::local_setTrack(PathTrack* track, float newOffset)
{
    pTrack.set(track);
    offset = newOffset;
}

void MotionFollowTrack::rpc_local_setTrack(PathTrack* track, float newOffset)
{
    RpcMotionFollowTrackSetTrack::send(this, track, newOffset);
}
