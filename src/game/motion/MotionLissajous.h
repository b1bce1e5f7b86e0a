#pragma once
#include "game/motion/MotionSegment.h"
#include "render/InterpolatedValue.h"

// A figure-of-eight about the start point, three horizontal swings against two
// vertical ones per cycle, shrinking linearly to nothing in 1 / shrink speed
// seconds (or keeping its size with a shrink speed of 0). It starts exactly at
// the start point and keeps the start angle.
class MotionLissajous : public MotionSegment {
public:
    MotionLissajous();
    ~MotionLissajous() override;
    const RuntimeClassRecord* getClass() const override;

    void local_start(Vector3 position, float angle, GameObject* startParent) override;
    void update(double time, double dt) override;
    // After the MotionSegment part: centre (x, y), radius and rate (16-bit
    // floats), shrink's state, startPhase and phase (16-bit floats).
    void netCopy(Packet* packet) override;
    // Radius in world units, rate in cycles per second; a shrink speed other
    // than 0 also sets the duration.
    virtual void local_configure(float newRadius, float newRate, float shrinkSpeed, float newStartPhase);
    void rpc_local_configure(float newRadius, float newRate, float shrinkSpeed, float newStartPhase);

    static const RuntimeClassRecord classRecord;

    Vector3 centre;
    float radius = 0.0f;
    float rate = 0.0f;
    InterpolatedValue shrink{0, 1.0f, true, false};
    float startPhase = 0.0f;
    float phase = 0.0f;
};
