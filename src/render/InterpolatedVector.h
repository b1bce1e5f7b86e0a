#pragma once
#include "engine/QelBase.h"
#include "engine/Vector3.h"

// A position or scale animated from start to target along one of the curves
// of InterpolatedValue. Its progress keeps growing past 1; with bClamp the
// curve is evaluated with the parameter limited to 0..1.
class InterpolatedVector : public QelBase {
public:
    InterpolatedVector(int type, float speed, bool bClamp);

    void tick(double time, double dt) override;
    void setTarget(const Vector3& v);
    void setValue(const Vector3& v);
    // Only the end moves: a running animation bends towards it without restarting.
    void moveTarget(const Vector3& v);
    void addPropertiesTo(PropertyContainer* container) override;
    // The network copy (serialize).
    void netCopy(Packet* packet) override { serialize(packet); }
    void serialize(Packet* packet);

    Vector3 value;
    float speed = 0.0f;
    int type = 0;
    bool bClamp = false;
    Vector3 start;
    Vector3 target;
    float progress = 0.0f;
};
