#pragma once
#include "engine/QelBase.h"

// A number animated from start to target along one of nine curves while its
// progress runs from 0 to 1 at speed per second. Owners embed it, tick it from
// their own tick, read value (and progress to see whether it has arrived) and
// send it in their own network copy. In angle mode the value is an angle in
// radians that turns the shorter way round.
//
// Curves (f(t); the value is start + (target - start) x f(t)):
//   0 t                      3 sin(t pi/2)             6 sin(t pi)
//   1 t^2                    4 1 - cos(t pi/2)         7 2t, then 2(1 - t)
//   2 1 - (1 - t)^2          5 0.5 - 0.5 cos(t pi)     8 1 - (2t - 1)^2
// 6, 7 and 8 go out to the target at 0.5 and come back to the start at 1.
class InterpolatedValue : public QelBase {
public:
    static constexpr int NUMTYPES = 9;
    static constexpr float TWO_PI = 6.2831855f;
    static constexpr float PI = 3.1415927f;

    InterpolatedValue(int type, float speed, bool bClamp, bool bAngle);

    void tick(double time, double dt) override;
    // Starts from the current value; a speed of 0 or less keeps the current speed.
    void setTarget(float target, float speed);
    void setValue(float value);
    // Refuses to describe itself through properties (fatal).
    void addPropertiesTo(PropertyContainer* container) override;
    // The network copy (serialize).
    void netCopy(Packet* packet) override { serialize(packet); }
    virtual void serialize(Packet* packet);
    // The network copy followed by the curve number.
    virtual void serializeWithType(Packet* packet);

    // a + (b - a) x f(t) with t as given: outside 0..1 the curve's formula goes
    // on. A curve number outside 0..8 is fatal.
    static float interpolate(int type, float a, float b, float t);
    // The same with t limited to 0..1.
    static float interpolateClamped(int type, float a, float b, float t);
    static bool isValidType(int type) { return type >= 0 && type < NUMTYPES; }
    // The angle brought into [0, 2pi) by whole turns.
    static float wrapAngle(float angle);
    // The child list of the network copy. Interpolated values live inside their
    // owners, outside the object tree, and never have children: a message that
    // gives them some is refused.
    static void serializeEmptyChildList(Packet* packet);

    float value = 0.0f;
    float speed = 0.0f;
    // 0 or 1; only compared with 0.
    float bAngle = 0.0f;
    int type = 0;
    bool bClamp = false;
    float start = 0.0f;
    float target = 0.0f;
    float progress = 0.0f;
};

// t limited to 0..1, then a + (1 - (1 - t)^2) x (b - a): one eased-out value.
float interpolateEaseOut(float a, float b, float t);
