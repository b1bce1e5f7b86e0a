#pragma once
#include "enemies/Enemy.h"
#include "render/InterpolatedValue.h"

// One link of a crab tentacle: an enemy with a sprite, one sphere and an
// angle that swings smoothly to targets set by remote calls. The links of a
// tentacle are its children in chain order; each hands its world matrix to
// the next, so the swing of one carries every link after it. Segments have
// no hit points (shots on them do no damage) but are essential enemies: the
// crab's wave runs for as long as they exist.
class CrabSegment : public Enemy {
public:
    // The eased swing: 0.5 - 0.5 cos(pi t).
    static constexpr int SWING_EASING = 5;

    CrabSegment();
    ~CrabSegment() override;
    const RuntimeClassRecord* getClass() const override;

    // The pending swing, the swing itself, the next link's frame, the enemy.
    void tick(double time, double dt) override;
    // The enemy, swingDelay, swingTarget and size (16-bit floats), the swing's
    // state and bMirrored (bit).
    void netCopy(Packet* packet) override;

    // Every machine: the enemy's set-up, the place in the previous link's
    // frame (z is 0 on the wire), the scale, the size and the side.
    virtual void local_construct(Vector3 at, float newScale, float newSize, bool bNewMirrored);
    // After delay seconds, swing to angle (negated on a left-hand tentacle)
    // at rate (progress per second); the rate takes effect at once.
    void local_setSwing(float angle, float delay, float rate);
    void rpc_local_setSwing(float angle, float delay, float rate);

    // The stored target of a swing to that angle: negated on the mirrored
    // side, brought into [-pi, pi).
    static float swingTargetOf(float angle, bool bMirrored);
    // The point given in the segment's own frame, in world coordinates.
    Vector3 worldPoint(Vector3 local);
    // The direction from the segment's origin to its point at that local x.
    float worldDirection(float localX);

    static const RuntimeClassRecord classRecord;

    bool bMirrored = false;
    float size = 1.0f;
    InterpolatedValue swingAngle{SWING_EASING, 1.0f, true, false};
    double swingDelay = -1.0;
    float swingTarget = 0.0f;

protected:
    // Steps 1 to 3 of the tick: the swing and the next link's frame.
    void tickSwing(double time, double dt);
    // The segment's one sphere, its radius scaled by the segment's own scale.
    void addSphere(float x, float y, float radius);
};
