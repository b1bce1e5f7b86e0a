#pragma once
#include "engine/Renderable.h"

class BezierPath;
class Quad;

// A strip of ladder rungs laid along a path: the star map grows it along the
// route behind the ship. A pair of vertices every 12 units, as wide as the
// ladder picture is high, the picture repeating along the path.
class Ladder : public Renderable {
public:
    static constexpr float RUNG_STEP = 12.0f;

    Ladder();

    // Rebuilds the strip from the path's start up to length units along it;
    // the spare vertices collapse onto the end.
    void buildAlongPath(BezierPath* path, float length);

    Quad* pStrip = nullptr;
};
