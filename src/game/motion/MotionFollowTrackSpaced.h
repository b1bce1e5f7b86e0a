#pragma once
#include "game/motion/MotionFollowTrack.h"

// Rides a track at an offset spaced by the driven object's place among its
// parent's children, so that the members of a group spread out along the
// track in child order.
class MotionFollowTrackSpaced : public MotionFollowTrack {
public:
    MotionFollowTrackSpaced();
    ~MotionFollowTrackSpaced() override;
    const RuntimeClassRecord* getClass() const override;

    // offset = baseOffset + spacing x the object's index among its siblings.
    void local_start(Vector3 position, float angle, GameObject* startParent) override;
    // After the MotionFollowTrack part: baseOffset and spacing (16-bit floats).
    void netCopy(Packet* packet) override;
    using MotionFollowTrack::local_setTrack;
    virtual void local_setTrack(PathTrack* track, float base, float newSpacing);
    using MotionFollowTrack::rpc_local_setTrack;
    void rpc_local_setTrack(PathTrack* track, float base, float newSpacing);

    static const RuntimeClassRecord classRecord;

    float baseOffset = 0.0f;
    float spacing = 0.0f;

private:
    // Counted as the engine's child iterator visits them; 0 when not found.
    int siblingIndex() const;
};
