#pragma once
#include "engine/QelBase.h"

// An angle range, start to end in radians, evaluated at a parameter that the
// owner supplies, along one of the curves of InterpolatedValue. The result is
// always in [0, 2pi).
class InterpolatedAngle : public QelBase {
public:
    InterpolatedAngle(int type, bool bClamp);

    // With bShortest both ends are wrapped and the start moved by a turn so that
    // the range takes the shorter way round. Without it each end is moved by
    // whole turns to within half a turn of the previous one, so that the angle
    // does not jump when a range follows another.
    void setRange(float a, float b, bool bShortest);
    float getAt(float t) const;
    void addPropertiesTo(PropertyContainer* container) override;
    // The network copy (serialize).
    void netCopy(Packet* packet) override { serialize(packet); }
    void serialize(Packet* packet);

    int type = 0;
    bool bClamp = false;
    float startAngle = 0.0f;
    float endAngle = 0.0f;
};
