#pragma once
#include "game/motion/MotionBezier.h"

// A Bezier flight to a random point of a range, built anew at every start: the
// curve leaves in the direction the object had and arrives heading along the
// straight line to the point. The range is in fractions of the play field's
// half extents, or in world units once any of its values exceeds 10.
class MotionWander : public MotionBezier {
public:
    // A range value of larger magnitude switches the segment to world units.
    static constexpr float ABSOLUTE_THRESHOLD = 10.0f;

    MotionWander();
    ~MotionWander() override;
    const RuntimeClassRecord* getClass() const override;

    // Draws the point with the shared random numbers (every machine draws the
    // same inside the replicated start), builds the curve and starts it.
    void local_start(Vector3 position, float angle, GameObject* startParent) override;
    // After the MotionBezier part: the four ranges as raw 4-byte floats,
    // tangentLength (16-bit float), bAbsolute (bit). A range that is not a
    // finite number fails the packet.
    void netCopy(Packet* packet) override;
    // The ranges travel as raw 4-byte floats; a value that is not finite is
    // refused.
    virtual void local_configure(float newSpeed, bool bPerSecondFraction, float left, float top, float right,
                                 float bottom, float newTangentLength);

    void rpc_local_configure(float newSpeed, bool bPerSecondFraction, float left, float top, float right,
                             float bottom, float newTangentLength);

    static const RuntimeClassRecord classRecord;

    bool bAbsolute = false;
    float rangeLeft = 0.0f;
    float rangeTop = 0.0f;
    float rangeRight = 0.0f;
    float rangeBottom = 0.0f;
    float tangentLength = 0.0f;

private:
    Vector3 drawTarget() const;
};
