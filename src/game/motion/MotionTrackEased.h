#pragma once
#include "game/motion/MotionSegment.h"
#include "render/InterpolatedValue.h"

class PathTrack;

// Rides a PathTrack from one offset to another along an easing curve, and is
// done when it arrives; reversed, the object faces against its direction of
// travel. Without a track (or on a track without a path) it holds its pose.
class MotionTrackEased : public MotionSegment {
public:
    MotionTrackEased();
    ~MotionTrackEased() override;
    const RuntimeClassRecord* getClass() const override;

    void local_start(Vector3 position, float angle, GameObject* startParent) override;
    void update(double time, double dt) override;
    // Debug drawing of the track, while the engine's debug drawings are on.
    void render() override;
    // After the MotionSegment part: the track (object reference), trackParam
    // with its curve, fromParam and toParam (16-bit floats), bReversed (bit).
    // A curve number that names no curve fails the packet.
    void netCopy(Packet* packet) override;
    // From and to are offsets along the track; easing is a curve of
    // InterpolatedValue and speed the progress per second.
    virtual void local_setTrack(PathTrack* track, float from, float to, int easing, float speed);
    void local_setReversed(bool bValue);

    void rpc_local_setTrack(PathTrack* track, float from, float to, int easing, float speed);
    void rpc_local_setReversed(bool bValue);

    PathTrack* getTrack() const;

    static const RuntimeClassRecord classRecord;

    ObjectPointer pTrack{this};
    InterpolatedValue trackParam{0, 1.0f, true, false};
    float fromParam = 0.0f;
    float toParam = 0.0f;
    bool bReversed = false;
};
