#pragma once
#include "game/motion/MotionSegment.h"

class PathTrack;

// Rides a PathTrack at a fixed offset ahead of the track's running parameter,
// taking the track's heading. It never finishes by itself; without a track (or
// on a track without a path) it holds its pose.
class MotionFollowTrack : public MotionSegment {
public:
    MotionFollowTrack();
    ~MotionFollowTrack() override;
    const RuntimeClassRecord* getClass() const override;

    void update(double time, double dt) override;
    // Debug drawing of the track, while the engine's debug drawings are on.
    void render() override;
    // After the MotionSegment part: the track (object reference), offset
    // (16-bit float).
    void netCopy(Packet* packet) override;
    virtual void local_setTrack(PathTrack* track, float newOffset);
    void rpc_local_setTrack(PathTrack* track, float newOffset);

    PathTrack* getTrack() const;

    static const RuntimeClassRecord classRecord;

    float offset = 0.0f;
    ObjectPointer pTrack{this};
};
