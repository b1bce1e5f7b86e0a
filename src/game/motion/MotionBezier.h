#pragma once
#include "game/BezierPath.h"
#include "game/motion/MotionTimed.h"

// Flies once along a Bezier path of its own, built by its set-up calls in the
// segment's frame; the eased progress is a fraction of the path's length and
// the object takes the path's heading. The start pose is not used.
class MotionBezier : public MotionTimed {
public:
    MotionBezier();
    ~MotionBezier() override;
    const RuntimeClassRecord* getClass() const override;

    void update(double time, double dt) override;
    // The rate from the path's length; a path without length (or without
    // segments) is finished at once.
    void local_start(Vector3 position, float angle, GameObject* startParent) override;
    // Debug drawing of the path.
    void render() override;
    // After the MotionTimed part: the path, then pathStyle (compact int); a
    // style that is not one of the three fails the packet.
    void netCopy(Packet* packet) override;
    // The path takes the style that travelled with the segment.
    void netPostReplicate() override;

    void local_addPoint(Vector3 point, Vector3 tangent);
    void local_closePath();
    void local_setPathStyle(int style);

    void rpc_local_addPoint(const Vector3& point, const Vector3& tangent);
    void rpc_local_closePath();
    void rpc_local_setPathStyle(int style);

    static const RuntimeClassRecord classRecord;

    BezierPath path;
    int pathStyle = BezierPath::STYLE_CURVE;

protected:
    bool hasPath() const { return path.firstSegment() != nullptr; }
};
