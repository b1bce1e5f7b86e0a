#pragma once
#include "effects/BeamVisual.h"
#include "game/BezierPath.h"
#include "render/InterpolatedValue.h"

class PathRibbon;

// A beam that writhes: a ribbon along a curve whose middle and end headings
// wander at random, its pattern running along it.
class CrazyBeamVisual : public BeamVisual {
public:
    CrazyBeamVisual();
    ~CrazyBeamVisual() override;
    void tick(double time, double dt) override;
    // Only the length is used.
    void setBeam(float length, float bend, bool bHitting) override;
    void setWidth(float w);
    // The tangent length of a beam of that length.
    static float tangentLength(float length);

    BezierPath path;
    InterpolatedValue midAngle{0, 5.1f, true, true};
    InterpolatedValue endAngle{0, 3.1f, true, true};
    PathRibbon* ribbon = nullptr;
};
