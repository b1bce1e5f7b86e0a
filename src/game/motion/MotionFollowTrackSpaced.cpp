/*
 * Spreads the members of a group along one track. local_setTrack stores a base offset and a
 * spacing, and local_start sets the inherited offset to base plus spacing × the driven object's
 * index among its parent's children. The riding itself is left to MotionFollowTrack. The offset is
 * computed only in local_start, so new spacing takes effect at the next start.
 */
#include "game/motion/MotionFollowTrackSpaced.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameObject.h"
#include "game/PathTrack.h"

const RuntimeClassRecord MotionFollowTrackSpaced::classRecord =
    registeredClassById<MotionFollowTrackSpaced, MotionFollowTrack, gameclassid::MOTIONFOLLOWTRACKSPACED>("MotionFollowTrackSpaced");

namespace {
// Names the three-argument overload explicitly; the using declaration makes local_setTrack
// overloaded, so a bare &MotionFollowTrackSpaced::local_setTrack would be ambiguous.
constexpr void (MotionFollowTrackSpaced::*SET_SPACED_TRACK)(PathTrack*, float, float) =
    &MotionFollowTrackSpaced::local_setTrack;
}

struct RpcMotionFollowTrackSpacedSetTrack : RemoteCall<gameclassid::MOTIONFOLLOWTRACKSPACED_SETTRACK, SET_SPACED_TRACK, RPC::RPC_LOCAL> {};
struct RpcMotionFollowTrackSpacedStart : RemoteCall<gameclassid::MOTIONFOLLOWTRACKSPACED_START, &MotionFollowTrackSpaced::local_start, RPC::RPC_LOCAL> {};

MotionFollowTrackSpaced::MotionFollowTrackSpaced() = default;

MotionFollowTrackSpaced::~MotionFollowTrackSpaced() = default;

const RuntimeClassRecord* MotionFollowTrackSpaced::getClass() const { return &classRecord; }

int MotionFollowTrackSpaced::siblingIndex() const
{
    GameObject* driven = getDrivenObject();
    // With no driven object or no parent, the index is 0.
    BasicLink* group = driven ? driven->parent : nullptr;
    if (!group)
        return 0;
    int index = 0;
    // Counts every child visited before the driven one: the third child visited gets index 2.
    for (BasicLinkIterator it(group, 0); !it.bDone; it.next(), ++index)
        if (it.current == driven)
            return index;
    // An object not found among its parent's children is placed like the first one.
    return 0;
}

void MotionFollowTrackSpaced::local_start(Vector3 position, float angle, GameObject* startParent)
{
    // Example: baseOffset 0.1, spacing 0.05 and index 3 give offset 0.25. The inherited
    // local_start is not called here.
    offset = baseOffset + spacing * static_cast<float>(siblingIndex());
}

void MotionFollowTrackSpaced::netCopy(Packet* packet)
{
    MotionFollowTrack::netCopy(packet);
    packet->doFloat16(baseOffset);
    packet->doFloat16(spacing);
}

void MotionFollowTrackSpaced::local_setTrack(PathTrack* track, float base, float newSpacing)
{
    // The offset passed is 0 because local_start overwrites it.
    MotionFollowTrack::local_setTrack(track, 0.0f);
    baseOffset = base;
    spacing = newSpacing;
}

void MotionFollowTrackSpaced::rpc_local_setTrack(PathTrack* track, float base, float newSpacing)
{
    RpcMotionFollowTrackSpacedSetTrack::send(this, track, base, newSpacing);
}
