#pragma once
#include "engine/Renderable.h"

// An equirectangular map of the world (longitude -180 at the left edge, +180 at
// the right, latitude -90 at the bottom, +90 at the top) with a pushpin that
// marks a direction on the globe.
class WorldMap : public Renderable {
public:
    WorldMap(float x, float y, float z, float scale, int pushpinFrame);
    ~WorldMap() override;
    // The map, then the pushpin.
    void render() override;
    // The pushpin to the point of the map that shows the direction (x, y, z).
    void placePushpin(float x, float y, float z);
    // The picture's size: without the picture the map is empty and the pushpin
    // stays on its centre.
    float mapWidth() const;
    float mapHeight() const;

    // A child.
    Renderable* pPushpin = nullptr;
};
