#pragma once
#include "game/motion/MotionBezier.h"

// A Bezier flight with a sideways sway across the direction of flight; the body
// turns with the sway by the fraction `turn` (0 keeps the path's heading, 1
// swings it up to a quarter turn either way).
class MotionBezierSway : public MotionBezier {
public:
    MotionBezierSway();
    ~MotionBezierSway() override;
    const RuntimeClassRecord* getClass() const override;

    void update(double time, double dt) override;
    // After the MotionBezier part: amplitude, frequency, turn and phase, each a
    // 16-bit float.
    void netCopy(Packet* packet) override;
    // The speed, then the sway: amplitude in world units, frequency in radians
    // per second, the starting phase and the turn fraction.
    virtual void local_configure(float newSpeed, bool bPerSecondFraction, float newAmplitude, float newFrequency,
                                 float newPhase, float newTurn);

    void rpc_local_configure(float newSpeed, bool bPerSecondFraction, float newAmplitude, float newFrequency,
                             float newPhase, float newTurn);

    static const RuntimeClassRecord classRecord;

    float amplitude = 0.0f;
    double frequency = 0.0;
    float turn = 0.0f;
    float phase = 0.0f;
};
