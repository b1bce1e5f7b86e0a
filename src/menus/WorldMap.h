#pragma once
#include "engine/QelBase.h"
#include "engine/Vector3.h"

// The world map with one pushpin. (Only what the match-making screen uses so
// far: the drawing belongs to the menu widgets.)
class WorldMap : public QelBase {
public:
    WorldMap(float x, float y, float z, float scale, int pushpinFrame);
    // The pushpin at the longitude and latitude of the direction.
    void placePushpin(float x, float y, float z) { pushpin = Vector3{x, y, z}; }

    Vector3 position;
    float scale;
    int pushpinFrame;
    Vector3 pushpin;
};
